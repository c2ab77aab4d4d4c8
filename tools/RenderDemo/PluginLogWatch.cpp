#include "RenderDemo/PluginLogWatch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace ZorvikRender {

namespace {

// "[2026-12-14 17:30:02] [pid 1234] [Zorvik Gain: Skins/default.xml] [DSP] [error] text": the
// fields, and the text after them.
bool ParseRecordHeader(const std::string& line, CPluginLogRecord& record, long& pid)
{
    std::size_t at = 0;
    std::string fields[5];
    for (std::string& field : fields) {
        if (line.compare(at, 1, "[") != 0)
            return false;
        const std::size_t end = line.find("] ", at);
        if (end == std::string::npos)
            return false;
        field = line.substr(at + 1, end - at - 1);
        at = end + 2;
    }
    constexpr std::string_view kPid = "pid ";
    if (fields[1].compare(0, kPid.size(), kPid) != 0)
        return false;
    const char* number = fields[1].c_str() + kPid.size();
    if (std::from_chars(number, fields[1].c_str() + fields[1].size(), pid).ec != std::errc())
        return false;
    record = CPluginLogRecord{fields[3], fields[4], line.substr(at)};
    return true;
}

// The records of this process in the text; the further lines of a record of another process are
// passed over with it.
void ParseRecords(const std::string& text, std::vector<CPluginLogRecord>& records)
{
    const long self = static_cast<long>(::getpid());
    bool own = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        CPluginLogRecord record;
        long pid = 0;
        if (ParseRecordHeader(line, record, pid)) {
            own = pid == self;
            if (own)
                records.push_back(record);
        } else if (own && !records.empty() && line.compare(0, 2, "  ") == 0) {
            records.back().text += "\n" + line.substr(2);
        }
    }
}

// The open file's text from the byte offset to its end.
std::string ReadFrom(int file, off_t from)
{
    std::string text;
    char buffer[64 * 1024];
    for (off_t at = from;;) {
        const ssize_t count = ::pread(file, buffer, sizeof buffer, at);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(count));
        at += count;
    }
}

// Opened without waiting: a FIFO in a log's place would hold an opening for a writer.
int OpenRegularFile(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (file >= 0 && (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(file);
        return -1;
    }
    return file;
}

std::string ReadFileFrom(const std::string& path)
{
    const int file = OpenRegularFile(path);
    if (file < 0)
        return {};
    std::string text = ReadFrom(file, 0);
    ::close(file);
    return text;
}

bool ReadIdentity(const std::string& path, struct stat& status)
{
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFile(const struct stat& status, dev_t device, ino_t inode)
{
    return status.st_dev == device && status.st_ino == inode;
}

constexpr char kLogName[] = "plugin.log";

} // namespace

CPluginLogWatch::CPluginLogWatch(const std::string& documentsFolder)
    : m_documents(documentsFolder), m_notices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    for (const std::string& folder : FindLogFolders())
        Mark(folder, false);
}

CPluginLogWatch::~CPluginLogWatch()
{
    for (const CMark& mark : m_marks) {
        if (mark.file >= 0)
            ::close(mark.file);
        if (mark.older >= 0)
            ::close(mark.older);
    }
    if (m_notices >= 0)
        ::close(m_notices);
}

void CPluginLogWatch::MarkNewFolders()
{
    for (const std::string& folder : FindLogFolders()) {
        const std::string path = (std::filesystem::path(folder) / kLogName).string();
        if (std::none_of(m_marks.begin(), m_marks.end(), [&](const CMark& mark) { return mark.path == path; }))
            Mark(folder, true);
    }
}

void CPluginLogWatch::Mark(const std::string& folder, bool madeDuringRun)
{
    CMark mark;
    mark.path = (std::filesystem::path(folder) / kLogName).string();
    // Watched first: a rename between the watch and the look at the files is counted, not missed.
    // Both halves of a rename are asked for: the notices of two renames in a row would otherwise
    // be alike, and the queue merges a notice with a like one before it.
    if (m_notices >= 0)
        mark.watch = ::inotify_add_watch(m_notices, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    mark.file = OpenRegularFile(mark.path);
    struct stat status {};
    if (mark.file >= 0 && ::fstat(mark.file, &status) == 0) {
        mark.device = status.st_dev;
        mark.inode = status.st_ino;
        mark.size = madeDuringRun ? 0 : status.st_size;
    }
    mark.older = OpenRegularFile(mark.path + ".old");
    struct stat older {};
    if (mark.older >= 0 && ::fstat(mark.older, &older) == 0) {
        mark.oldDevice = older.st_dev;
        mark.oldInode = older.st_ino;
        mark.olderIsRun = madeDuringRun;
    }
    m_marks.push_back(mark);
}

std::vector<std::string> CPluginLogWatch::FindLogFolders() const
{
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    const auto options = fs::directory_options::skip_permission_denied;
    std::error_code error;
    for (fs::directory_iterator maker(m_documents, options, error), end; !error && maker != end;
         maker.increment(error)) {
        std::error_code inner;
        if (!maker->is_directory(inner))
            continue;
        for (fs::directory_iterator package(maker->path(), options, inner); !inner && package != end;
             package.increment(inner)) {
            const fs::path logs = package->path() / "Logs";
            std::error_code look;
            if (fs::is_directory(logs, look))
                folders.push_back(logs.string());
        }
    }
    return folders;
}

void CPluginLogWatch::CountRolls() const
{
    if (m_notices < 0)
        return;
    alignas(struct inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(m_notices, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        for (ssize_t at = 0; at < count;) {
            const auto* notice = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + notice->len);
            if ((notice->mask & IN_Q_OVERFLOW) != 0)
                m_noticesWhole = false;
            if ((notice->mask & IN_MOVED_FROM) == 0 || notice->len == 0 || std::strcmp(notice->name, kLogName) != 0)
                continue;
            for (const CMark& mark : m_marks)
                if (mark.watch == notice->wd)
                    ++mark.rolls;
        }
    }
}

// The files of one log in the order they were written: the ".old" one of a folder made during the
// run, the file marked (from the mark on), then those that followed it under either name. Between
// the file marked, or the first one begun, and the last two, the files rolled away.
void CPluginLogWatch::ReadLog(const CMark& mark, CPluginLogRun& run) const
{
    // Files rolled away before the mark of a folder made during the run are not known.
    if (mark.olderIsRun) {
        ParseRecords(ReadFrom(mark.older, 0), run.records);
        run.lostFiles = -1;
    }
    if (mark.file >= 0)
        ParseRecords(ReadFrom(mark.file, mark.size), run.records);
    struct stat current {};
    const bool hasCurrent = ReadIdentity(mark.path, current);
    if (mark.file >= 0 && hasCurrent && IsFile(current, mark.device, mark.inode))
        return;
    struct stat older {};
    const std::string old = mark.path + ".old";
    const bool newOld = ReadIdentity(old, older) && !IsFile(older, mark.oldDevice, mark.oldInode) &&
                        (mark.file < 0 || !IsFile(older, mark.device, mark.inode));
    if (newOld)
        ParseRecords(ReadFileFrom(old), run.records);
    if (hasCurrent)
        ParseRecords(ReadFileFrom(mark.path), run.records);
    if (!newOld || run.lostFiles < 0)
        return;
    // Since the mark, the log had one file more than it rolled over: the one marked, or the first
    // one begun when there was none. The last two are read, and the one marked.
    const int held = mark.file >= 0 ? 1 : 0;
    const bool counted = mark.watch >= 0 && m_noticesWhole && mark.rolls >= 1 + held;
    run.lostFiles = counted ? run.lostFiles + mark.rolls - 1 - held : -1;
}

CPluginLogRun CPluginLogWatch::ReadNewRecords() const
{
    CountRolls();
    CPluginLogRun run;
    for (const CMark& mark : m_marks)
        ReadLog(mark, run);
    return run;
}

} // namespace ZorvikRender
