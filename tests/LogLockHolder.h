#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Zorvik::Tests {

// Another process holding a log file locked until told, or for a minute at most: a process that
// shares the plug-in's log with ours.
class CLogLockHolder {
public:
    explicit CLogLockHolder(const std::filesystem::path& log)
    {
        // The folders above the log, made in the child (again, when a log writer that made them
        // removed them meanwhile, left empty).
        std::vector<std::string> folders;
        for (std::filesystem::path folder = log.parent_path(); folder != folder.root_path(); folder = folder.parent_path())
            folders.insert(folders.begin(), folder.string());
        if (::pipe(m_toHolder) != 0 || ::pipe(m_fromHolder) != 0)
            return;
        m_holder = ::fork();
        if (m_holder != 0)
            return;
        int file = -1;
        for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
            for (const std::string& folder : folders)
                ::mkdir(folder.c_str(), 0755);
            file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        }
        const bool locked = file >= 0 && ::flock(file, LOCK_EX) == 0;
        [[maybe_unused]] ssize_t done = ::write(m_fromHolder[1], locked ? "l" : "x", 1);
        pollfd told{m_toHolder[0], POLLIN, 0};
        const bool intime = ::poll(&told, 1, 60000) == 1;
        done = ::write(m_fromHolder[1], intime ? "h" : "t", 1);
        ::_exit(0);
    }
    ~CLogLockHolder()
    {
        if (m_holder > 0) {
            if (!m_released)
                Release();
            ::waitpid(m_holder, nullptr, 0);
        }
        for (int end : {m_toHolder[0], m_toHolder[1], m_fromHolder[0], m_fromHolder[1]})
            if (end >= 0)
                ::close(end);
    }
    CLogLockHolder(const CLogLockHolder&) = delete;
    CLogLockHolder& operator=(const CLogLockHolder&) = delete;

    bool Locked() { return m_holder > 0 && Hear() == 'l'; }
    // Lets the lock go; true when it was held until now, not gone at the deadline.
    bool Release()
    {
        m_released = true;
        [[maybe_unused]] const ssize_t told = ::write(m_toHolder[1], "r", 1);
        return Hear() == 'h';
    }

private:
    char Hear()
    {
        char heard = 0;
        return ::read(m_fromHolder[0], &heard, 1) == 1 ? heard : 0;
    }

    pid_t m_holder = -1;
    bool m_released = false;
    int m_toHolder[2] = {-1, -1};
    int m_fromHolder[2] = {-1, -1};
};

} // namespace Zorvik::Tests
