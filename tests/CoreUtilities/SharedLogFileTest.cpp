#include "Zorvik/CoreUtilities/SharedLogFile.h"

#include "TempFolder.h"
#include "Zorvik/Core/IMessageLog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using Zorvik::CoreUtilities::AppendSharedLogRecord;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

const std::regex kRecordHeader(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] \[pid \d+\] \[([^\]]*)\] \[(error|warning|info)\] (.*))");

} // namespace

TEST(SharedLogFile, WritesARecordPerTextWithItsFurtherLinesIndented)
{
    TempFolder folder;
    const std::string path = folder.PathOf("plugin.log");
    ASSERT_TRUE(AppendSharedLogRecord(path.c_str(), "editor", Zorvik::Core::kMessageError,
                                      "Loading Error: There were errors:\r\n- error: a.xml(2:5)\n- second\n"));
    ASSERT_TRUE(AppendSharedLogRecord(path.c_str(), "DSP", Zorvik::Core::kMessageWarning, "one line"));
    ASSERT_TRUE(AppendSharedLogRecord(path.c_str(), "DSP", Zorvik::Core::kMessageInformation, ""));
    const std::vector<std::string> lines = LinesOf(ReadFile(path));
    ASSERT_EQ(5u, lines.size()) << ReadFile(path);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, kRecordHeader)) << lines[0];
    EXPECT_EQ("editor", match[1].str());
    EXPECT_EQ("error", match[2].str());
    EXPECT_EQ("Loading Error: There were errors:", match[3].str());
    EXPECT_EQ("  - error: a.xml(2:5)", lines[1]);
    EXPECT_EQ("  - second", lines[2]);
    ASSERT_TRUE(std::regex_match(lines[3], match, kRecordHeader)) << lines[3];
    EXPECT_EQ("warning", match[2].str());
    EXPECT_EQ("one line", match[3].str());
    ASSERT_TRUE(std::regex_match(lines[4], match, kRecordHeader)) << lines[4];
    EXPECT_EQ("info", match[2].str());
    EXPECT_FALSE(AppendSharedLogRecord(folder.PathOf("missing/plugin.log").c_str(), "DSP", 0, "text"));
}

// Writers in several processes append at once past the limit: every record stays whole, the log
// and its older half never grow past the limit, and the newest records are kept.
TEST(SharedLogFile, KeepsRecordsOfSeveralProcessesWholeAndTheFileBounded)
{
    constexpr std::size_t kLimit = 4096;
    constexpr int kWriters = 4;
    constexpr int kRecords = 200;
    TempFolder folder;
    const std::string path = folder.PathOf("plugin.log");
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool written = true;
            for (int record = 0; record < kRecords; ++record) {
                const std::string text = "writer " + std::to_string(writer) + " record " + std::to_string(record) +
                                         "\nsecond line of " + std::to_string(writer) + "/" + std::to_string(record);
                written = AppendSharedLogRecord(path.c_str(), "DSP", 0, text.c_str(), kLimit) && written;
            }
            ::_exit(written ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(writer, ::waitpid(writer, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const std::string& file : {path, path + ".old"}) {
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_LE(std::filesystem::file_size(file), kLimit) << file;
        const std::vector<std::string> lines = LinesOf(ReadFile(file));
        ASSERT_EQ(0u, lines.size() % 2) << file;
        const std::regex first(R"(writer (\d) record (\d+))");
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            std::smatch header;
            std::smatch text;
            ASSERT_TRUE(std::regex_match(lines[i], header, kRecordHeader)) << lines[i];
            const std::string firstLine = header[3].str();
            ASSERT_TRUE(std::regex_match(firstLine, text, first)) << lines[i];
            EXPECT_EQ("  second line of " + text[1].str() + "/" + text[2].str(), lines[i + 1]);
        }
    }
    // Each writer's last record is in the newest file or just before it.
    const std::string kept = ReadFile(path + ".old") + ReadFile(path);
    EXPECT_NE(std::string::npos, kept.find("record " + std::to_string(kRecords - 1) + "\n"));
}

TEST(SharedLogFile, CutsATextLongerThanAQuarterOfTheLimit)
{
    TempFolder folder;
    const std::string path = folder.PathOf("plugin.log");
    const std::string text(3000, 'x');
    ASSERT_TRUE(AppendSharedLogRecord(path.c_str(), "DSP", 0, text.c_str(), 4096));
    const std::string written = ReadFile(path);
    EXPECT_LE(written.size(), 4096u / 4 + 200);
    EXPECT_NE(std::string::npos, written.find("(cut: the text was longer than the log keeps)"));
}
