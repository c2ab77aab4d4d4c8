#include "Zorvik/CoreUtilities/CInstanceLogFile.h"

#include "Zorvik/CoreUtilities/OwnLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Zorvik::CoreUtilities {

namespace {

constexpr int kMaxNameAttempts = 1000;

// The path with "-attempt" before its extension.
std::string NumberedPath(const std::string& path, int attempt)
{
    const std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(attempt) + path.substr(dot);
}

bool WriteWhole(int file, const char* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t count = ::write(file, bytes, length);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        length -= static_cast<std::size_t>(count);
    }
    return true;
}

} // namespace

CInstanceLogFile::CInstanceLogFile(std::string path, std::size_t limit) : m_path(std::move(path)), m_limit(limit) {}

CInstanceLogFile::~CInstanceLogFile()
{
    if (m_file >= 0)
        ::close(m_file);
}

void CInstanceLogFile::Append(const char* text, std::size_t length)
{
    if (m_size + m_waiting.size() + length + 1 > m_limit)
        Roll();
    // A line longer than the whole file keeps its start.
    const std::size_t room = m_limit > m_size + m_waiting.size() + 1 ? m_limit - m_size - m_waiting.size() - 1 : 0;
    m_waiting.append(text, length < room ? length : room);
    m_waiting += '\n';
    ++m_messages;
}

void CInstanceLogFile::Roll()
{
    m_dropped += m_messages;
    m_messages = 0;
    m_waiting = std::to_string(m_dropped) + " earlier messages were left out here: this log keeps at most " +
                std::to_string(m_limit / 1024) + " KiB\n";
    if (m_file >= 0 && ::ftruncate(m_file, 0) == 0)
        m_size = 0;
}

bool CInstanceLogFile::MakeEmpty(const std::string& path, bool& nameTaken)
{
    const int file = OpenOwnLogFile(path.c_str(), O_CREAT | O_EXCL, nullptr);
    nameTaken = file < 0 && errno == EEXIST;
    if (file < 0)
        return false;
    ::close(file);
    return true;
}

bool CInstanceLogFile::TakeOverMadeFile()
{
    const int file = OpenOwnLogFile(m_path.c_str(), O_APPEND, nullptr);
    if (file < 0)
        return false;
    struct stat status {};
    if (::fstat(file, &status) != 0 || status.st_size != 0) {
        ::close(file);
        return false;
    }
    m_file = file;
    return true;
}

bool CInstanceLogFile::Make(std::string* problem)
{
    if (TakeOverMadeFile())
        return true;
    std::string path = m_path;
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        if (attempt > 1)
            path = NumberedPath(m_path, attempt);
        m_file = OpenOwnLogFile(path.c_str(), O_APPEND | O_CREAT | O_EXCL, problem);
        if (m_file >= 0) {
            m_path = path;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool CInstanceLogFile::Flush(std::string* problem)
{
    if (m_waiting.empty())
        return true;
    if (m_file < 0 && !Make(problem))
        return false;
    const bool written = WriteWhole(m_file, m_waiting.data(), m_waiting.size());
    if (!written && problem != nullptr)
        *problem = std::strerror(errno);
    if (written)
        m_size += m_waiting.size();
    m_waiting.clear();
    return written;
}

void CInstanceLogFile::Empty()
{
    m_waiting.clear();
    m_messages = 0;
    m_dropped = 0;
    if (m_file >= 0 && ::ftruncate(m_file, 0) == 0)
        m_size = 0;
}

void CInstanceLogFile::Remove()
{
    m_waiting.clear();
    if (m_file < 0 && !TakeOverMadeFile())
        return;
    ::close(m_file);
    m_file = -1;
    ::unlink(m_path.c_str());
}

} // namespace Zorvik::CoreUtilities
