#include "Platform/System/RegularFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

class CDescriptor {
public:
    explicit CDescriptor(int descriptor) : m_descriptor(descriptor) {}
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    ~CDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

EFileReading ReadRegularFile(const char* path, std::size_t maxBytes, std::string& contents)
{
    contents.clear();
    if (path == nullptr || path[0] == '\0')
        return EFileReading::kNotOpened;
    const CDescriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        return EFileReading::kNotOpened;
    struct stat info{};
    if (::fstat(file.Get(), &info) != 0)
        return EFileReading::kFailed;
    if (!S_ISREG(info.st_mode))
        return EFileReading::kNotRegular;
    // A file already past the bound is refused unread: a sparse file of gigabytes costs nothing.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return EFileReading::kTooLarge;
    // The size is a hint only: files of /proc say 0 and hold text, a file may grow meanwhile.
    const std::size_t expected = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    contents.resize(std::min(expected, maxBytes) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            if (filled > maxBytes)
                break;
            contents.resize(std::min(contents.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(file.Get(), contents.data() + filled, contents.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            contents.clear();
            return EFileReading::kFailed;
        }
        filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    if (filled > maxBytes) {
        contents.clear();
        return EFileReading::kTooLarge;
    }
    return EFileReading::kRead;
}

EFileReading ProbeRegularFile(const char* path, std::size_t maxBytes)
{
    struct stat info{};
    if (path == nullptr || path[0] == '\0' || ::stat(path, &info) != 0)
        return EFileReading::kNotOpened;
    if (!S_ISREG(info.st_mode))
        return EFileReading::kNotRegular;
    if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return EFileReading::kTooLarge;
    return EFileReading::kRead;
}

} // namespace Platform
