#include "Zorvik/CoreUtilities/SharedLogFile.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/OwnLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

namespace Zorvik::CoreUtilities {

namespace {

// A writer that renamed the file, or one that keeps losing that race, gives up after this many
// openings.
constexpr int kOpenAttempts = 16;
// How often a writer looks again at a lock another process holds.
constexpr std::chrono::milliseconds kLockLook{2};

const char* SeverityName(int severity)
{
    switch (severity) {
    case Core::kMessageError: return "error";
    case Core::kMessageWarning: return "warning";
    default: return "info";
    }
}

// A header field never ends early: a "]" or a line break of a name would split the record.
std::string HeaderField(const std::string& text)
{
    std::string field = text;
    for (char& c : field)
        if (c == ']' || c == '\n' || c == '\r')
            c = ' ';
    return field;
}

std::string FormatRecord(const CSharedLogRecord& each, std::size_t textLimit)
{
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string record = std::string("[") + stamp + "] [pid " + std::to_string(::getpid()) + "] [" +
                         HeaderField(each.plugin) + "] [" + HeaderField(each.source) + "] [" +
                         SeverityName(each.severity) + "] ";
    std::string_view text = each.text;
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

// Takes the file's lock, looking again until the wait is over; false when another process still
// holds it.
bool LockWithin(int file, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(file, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kLockLook);
    }
}

ESharedLogWrite Fail(std::string* problem, const std::string& why)
{
    if (problem != nullptr)
        *problem = why;
    return ESharedLogWrite::kFailed;
}

// A folder that takes no new name (read-only) cannot keep the older half: the file starts anew in
// place, saying what went.
bool StartAnewInPlace(int file)
{
    static const char kNote[] = "  (the older records were dropped: the folder takes no older log beside this one)\n";
    return ::ftruncate(file, 0) == 0 && WriteWhole(file, kNote);
}

} // namespace

ESharedLogWrite AppendSharedLogRecords(const char* path, const std::vector<CSharedLogRecord>& records,
                                       std::chrono::milliseconds lockWait, std::size_t limit, std::string* problem)
{
    if (path == nullptr || *path == '\0')
        return Fail(problem, "no path");
    std::string lines;
    for (const CSharedLogRecord& each : records)
        lines += FormatRecord(each, limit / 4);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        std::string why;
        const int file = OpenOwnLogFile(path, O_APPEND | O_CREAT, &why);
        if (file < 0)
            return Fail(problem, why);
        if (!LockWithin(file, lockWait)) {
            const int error = errno;
            ::close(file);
            if (error == EWOULDBLOCK || error == EINTR)
                return ESharedLogWrite::kBusy;
            return Fail(problem, std::strerror(error));
        }
        struct stat opened {};
        struct stat named {};
        // Another writer may have renamed the file to ".old" while this one waited for the lock:
        // then the record goes to the new file of that name.
        if (::fstat(file, &opened) != 0 || ::lstat(path, &named) != 0 || !IsSameFile(opened, named)) {
            ::close(file);
            continue;
        }
        if (opened.st_size > 0 && static_cast<std::size_t>(opened.st_size) + lines.size() > limit) {
            const std::string older = std::string(path) + ".old";
            if (::rename(path, older.c_str()) != 0 && !StartAnewInPlace(file)) {
                const int error = errno;
                ::close(file);
                return Fail(problem, std::strerror(error));
            }
            if (::lstat(path, &named) != 0 || !IsSameFile(opened, named)) {
                ::close(file);
                continue;
            }
        }
        const bool written = WriteWhole(file, lines);
        const int error = errno;
        ::close(file);
        return written ? ESharedLogWrite::kWritten : Fail(problem, std::strerror(error));
    }
    return Fail(problem, "other writers kept renaming it");
}

} // namespace Zorvik::CoreUtilities
