#include "Zorvik/CoreUtilities/CFileMessageLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorvik::CoreUtilities {

namespace {

// Opens the file for writing from its start, emptied. A file already empty is not truncated:
// the file system takes a truncation to nothing for a file about to be replaced, and on closing
// it writes the file out at once, which its removal then waits for.
std::FILE* OpenEmptied(const char* path)
{
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || (status.st_size > 0 && ::ftruncate(descriptor, 0) != 0))
    {
        ::close(descriptor);
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "w");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

} // namespace

CFileMessageLog::CFileMessageLog(const char* path)
{
    SetFile(path);
}

CFileMessageLog::~CFileMessageLog()
{
    CloseFile();
}

void CFileMessageLog::LogMessage(int severity, const char* text, unsigned /*level*/)
{
    m_logged = true;
    m_lastMessage = text;
    if (m_file != nullptr)
        std::fprintf(m_file, "%s\n", m_lastMessage.GetString());
    switch (severity)
    {
    case Core::kMessageError: m_hasError = true; break;
    case Core::kMessageWarning: m_hasWarning = true; break;
    case Core::kMessageInformation: m_hasInfo = true; break;
    default: break;
    }
}

bool CFileMessageLog::HasMessages(int severity) const
{
    switch (severity)
    {
    case Core::kMessageError: return m_hasError;
    case Core::kMessageWarning: return m_hasWarning;
    case Core::kMessageInformation: return m_hasInfo;
    default: return false;
    }
}

void CFileMessageLog::SetFile(const char* path)
{
    CloseFile();
    m_path = path;
    if (m_path.GetLength() == 0)
        return;
    m_file = OpenEmptied(m_path.GetString());
    m_logged = false;
}

void CFileMessageLog::Reset()
{
    if (m_logged)
    {
        // Copied first: SetFile replaces the path it is given.
        const Core::CCharString path(m_path);
        SetFile(path.GetString());
        m_lastMessage.Clear();
        m_logged = false;
    }
    m_hasError = false;
    m_hasWarning = false;
    m_hasInfo = false;
}

void CFileMessageLog::Flush()
{
    if (m_file != nullptr)
        std::fflush(m_file);
}

void CFileMessageLog::CloseFile()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
}

} // namespace Zorvik::CoreUtilities
