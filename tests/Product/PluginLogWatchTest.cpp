#include "RenderDemo/PluginLogWatch.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Record(long pid, const std::string& text)
{
    return "[2026-12-16 01:00:00] [pid " + std::to_string(pid) + "] [Quill] [DSP] [error] " + text + "\n";
}

void Append(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::app) << text;
}

} // namespace

// A render marks the plug-in's log and reads back what its process appended while another
// process rolls the log over: the file marked and the log's last two files are read, and the
// files that rolled away between are counted. A roll frees the identity of the older file the
// mark saw, and the file begun next may take it on this file system (ext4 gives a freed inode to
// the next file of the folder): it is never taken for that older file.
TEST(CPluginLogWatch, TheRunsRecordsAreReadAndTheFilesThatWentCountedWhateverTheRolls)
{
    for (int rolls = 0; rolls <= 4; ++rolls) {
        SCOPED_TRACE("rolls: " + std::to_string(rolls));
        const Zorvik::Tests::TempFolder documents;
        const std::filesystem::path logs = documents.GetPath() / "Maker" / "Package" / "Logs";
        std::filesystem::create_directories(logs);
        const std::filesystem::path log = logs / "plugin.log";
        const std::filesystem::path old = logs / "plugin.log.old";
        const long self = ::getpid();
        const long other = self + 1;
        Append(old, Record(self, "an earlier run's"));
        Append(log, Record(self, "an earlier run's too"));
        ZorvikRender::CPluginLogWatch watch(documents.GetPath().string());
        Append(log, Record(other, "another process's") + Record(self, "file 0"));
        for (int roll = 1; roll <= rolls; ++roll) {
            std::filesystem::rename(log, old);
            Append(log, Record(other, "another process's") + Record(self, "file " + std::to_string(roll)));
        }
        const ZorvikRender::CPluginLogRun run = watch.ReadNewRecords();
        std::vector<std::string> read;
        for (const ZorvikRender::CPluginLogRecord& record : run.records)
            read.push_back(record.text);
        std::vector<std::string> kept{"file 0"};
        for (int file = std::max(1, rolls - 1); file <= rolls; ++file)
            kept.push_back("file " + std::to_string(file));
        EXPECT_EQ(kept, read);
        EXPECT_EQ(std::max(0, rolls - 2), run.lostFiles);
    }
}
