#include "Zorvik/CoreUtilities/SharedLogFile.h"

#include "Zorvik/Core/IMessageLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>

namespace Zorvik::CoreUtilities {

namespace {

// A writer that renamed the file, or one that keeps losing that race, gives up after this many
// openings.
constexpr int kOpenAttempts = 16;

const char* SeverityName(int severity)
{
    switch (severity) {
    case Core::kMessageError: return "error";
    case Core::kMessageWarning: return "warning";
    default: return "info";
    }
}

std::string FormatRecord(const char* source, int severity, std::string_view text, std::size_t textLimit)
{
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string record = std::string("[") + stamp + "] [pid " + std::to_string(::getpid()) + "] [" +
                         (source != nullptr ? source : "") + "] [" + SeverityName(severity) + "] ";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    const bool cut = text.size() > textLimit;
    if (cut)
        text = text.substr(0, textLimit);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (start > 0)
            record += "  ";
        record.append(text.substr(start, end - start));
        record += '\n';
        // "\r\n" ends one line, not two.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (cut)
        record += "  (cut: the text was longer than the log keeps)\n";
    return record;
}

bool WriteWhole(int file, const std::string& record)
{
    std::size_t written = 0;
    while (written < record.size()) {
        const ssize_t count = ::write(file, record.data() + written, record.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool AppendSharedLogRecord(const char* path, const char* source, int severity, const char* text, std::size_t limit)
{
    return AppendSharedLogRecords(path, source, {CSharedLogRecord{severity, text != nullptr ? text : ""}}, limit);
}

bool AppendSharedLogRecords(const char* path, const char* source, const std::vector<CSharedLogRecord>& records,
                            std::size_t limit)
{
    if (path == nullptr || *path == '\0')
        return false;
    std::string lines;
    for (const CSharedLogRecord& each : records)
        lines += FormatRecord(source, each.severity, each.text, limit / 4);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int file = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0)
            return false;
        int locked = 0;
        while ((locked = ::flock(file, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat opened {};
        struct stat named {};
        // Another writer may have renamed the file to ".old" while this one waited for the lock:
        // then the record goes to the new file of that name.
        if (locked != 0 || ::fstat(file, &opened) != 0 || ::stat(path, &named) != 0 || !IsSameFile(opened, named)) {
            ::close(file);
            continue;
        }
        if (opened.st_size > 0 && static_cast<std::size_t>(opened.st_size) + lines.size() > limit) {
            const std::string older = std::string(path) + ".old";
            const bool renamed = ::rename(path, older.c_str()) == 0;
            ::close(file);
            if (!renamed)
                return false;
            continue;
        }
        const bool written = WriteWhole(file, lines);
        ::close(file);
        return written;
    }
    return false;
}

} // namespace Zorvik::CoreUtilities
