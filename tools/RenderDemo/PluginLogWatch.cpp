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

void ReadRecords(const std::string& path, std::vector<CPluginLogRecord>& records)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    ParseRecords(ReadFrom(file, 0), records);
    ::close(file);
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
    for (const std::string& path : FindLogs()) {
        CMark mark;
        mark.path = path;
        mark.file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (mark.file < 0 || ::fstat(mark.file, &status) != 0) {
            if (mark.file >= 0)
                ::close(mark.file);
            continue;
        }
        mark.device = status.st_dev;
        mark.inode = status.st_ino;
        mark.size = status.st_size;
        struct stat older {};
        if (ReadIdentity(path + ".old", older)) {
            mark.oldDevice = older.st_dev;
            mark.oldInode = older.st_ino;
        }
        if (m_notices >= 0) {
            const std::string folder = std::filesystem::path(path).parent_path().string();
            mark.folderWatch = ::inotify_add_watch(m_notices, folder.c_str(), IN_MOVED_FROM);
        }
        m_marks.push_back(mark);
    }
}

CPluginLogWatch::~CPluginLogWatch()
{
    for (const CMark& mark : m_marks)
        ::close(mark.file);
    if (m_notices >= 0)
        ::close(m_notices);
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
            if (notice->len == 0 || std::strcmp(notice->name, kLogName) != 0)
                continue;
            for (const CMark& mark : m_marks)
                if (mark.folderWatch == notice->wd)
                    ++mark.rolls;
        }
    }
}

std::vector<std::string> CPluginLogWatch::FindLogs() const
{
    namespace fs = std::filesystem;
    std::vector<std::string> logs;
    const auto options = fs::directory_options::skip_permission_denied;
    std::error_code error;
    for (fs::directory_iterator maker(m_documents, options, error), end; !error && maker != end;
         maker.increment(error)) {
        std::error_code inner;
        if (!maker->is_directory(inner))
            continue;
        for (fs::directory_iterator package(maker->path(), options, inner); !inner && package != end;
             package.increment(inner)) {
            const fs::path log = package->path() / "Logs" / "plugin.log";
            if (fs::is_regular_file(log, inner))
                logs.push_back(log.string());
        }
    }
    return logs;
}

CPluginLogRun CPluginLogWatch::ReadNewRecords() const
{
    CountRolls();
    CPluginLogRun run;
    for (const std::string& path : FindLogs()) {
        const std::string old = path + ".old";
        struct stat status {};
        struct stat older {};
        const bool hasOld = ReadIdentity(old, older);
        const auto mark = std::find_if(m_marks.begin(), m_marks.end(), [&](const CMark& m) { return m.path == path; });
        if (mark == m_marks.end()) {
            // Begun during the run: an ".old" file beside it that is not the one there was rolled
            // from it, after how many files nobody counted.
            if (hasOld) {
                ReadRecords(old, run.records);
                run.lostFiles = -1;
            }
            ReadRecords(path, run.records);
            continue;
        }
        ParseRecords(ReadFrom(mark->file, mark->size), run.records);
        if (ReadIdentity(path, status) && IsFile(status, mark->device, mark->inode))
            continue;
        // Rolled over: once, and the marked file is the ".old" one now; twice or more, and the
        // files between went.
        if (hasOld && !IsFile(older, mark->device, mark->inode) && !IsFile(older, mark->oldDevice, mark->oldInode)) {
            ReadRecords(old, run.records);
            if (run.lostFiles >= 0)
                run.lostFiles = mark->folderWatch >= 0 && m_noticesWhole && mark->rolls >= 2
                                    ? run.lostFiles + mark->rolls - 2
                                    : -1;
        }
        ReadRecords(path, run.records);
    }
    return run;
}

} // namespace ZorvikRender
