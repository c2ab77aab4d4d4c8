#include "RenderDemo/PluginLogWatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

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

// The records of this process from the byte offset on; the further lines of a record of another
// process are passed over with it.
void ReadRecords(const std::string& path, off_t from, std::vector<CPluginLogRecord>& records)
{
    std::ifstream file(path);
    if (!file || !file.seekg(from))
        return;
    const long self = static_cast<long>(::getpid());
    bool own = false;
    for (std::string line; std::getline(file, line);) {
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

bool ReadIdentity(const std::string& path, struct stat& status)
{
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

CPluginLogWatch::CPluginLogWatch(const std::string& documentsFolder) : m_documents(documentsFolder)
{
    for (const std::string& path : FindLogs()) {
        struct stat status {};
        if (ReadIdentity(path, status))
            m_marks.push_back(CMark{path, status.st_dev, status.st_ino, status.st_size});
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

std::vector<CPluginLogRecord> CPluginLogWatch::ReadNewRecords() const
{
    std::vector<CPluginLogRecord> records;
    for (const std::string& path : FindLogs()) {
        const auto mark = std::find_if(m_marks.begin(), m_marks.end(), [&](const CMark& m) { return m.path == path; });
        struct stat status {};
        if (mark == m_marks.end() || !ReadIdentity(path, status)) {
            ReadRecords(path, 0, records);
            continue;
        }
        if (status.st_dev == mark->device && status.st_ino == mark->inode && status.st_size >= mark->size) {
            ReadRecords(path, mark->size, records);
            continue;
        }
        // Rolled over: the marked file is the ".old" one now, and the log began anew.
        struct stat older {};
        const std::string old = path + ".old";
        if (ReadIdentity(old, older) && older.st_dev == mark->device && older.st_ino == mark->inode)
            ReadRecords(old, mark->size, records);
        ReadRecords(path, 0, records);
    }
    return records;
}

} // namespace ZorvikRender
