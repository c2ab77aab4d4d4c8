/*
 * Tests a log file that several processes append to, using real files in a temporary folder.
 * Records go through AppendSharedLogRecords, which takes a lock wait and a size limit and answers
 * written, busy or failed; the tests then read the file back as text. Forked children serve as the
 * competing writers and as the holder of the lock. The cases cover the record layout, the roll to
 * a second file ending in ".old", the refusal of anything but a plain file, and the behaviour when
 * the lock or the folder is not available.
 */
#include "Zorvik/CoreUtilities/SharedLogFile.h"

#include "TempFolder.h"
#include "Zorvik/Core/IMessageLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using Zorvik::CoreUtilities::AppendSharedLogRecords;
using Zorvik::CoreUtilities::CSharedLogRecord;
using Zorvik::CoreUtilities::ESharedLogWrite;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

using namespace std::chrono_literals;

// Appends a single record under the fixed name that kRecordHeader expects, waiting up to a second
// for the lock so that competing writers do not end up busy.
ESharedLogWrite Append(const std::string& path, const char* source, int severity, const std::string& text,
                       std::size_t limit = Zorvik::CoreUtilities::kSharedLogLimit, std::string* problem = nullptr)
{
    return AppendSharedLogRecords(path.c_str(), {CSharedLogRecord{"Zorvik Gain: Skins/default.xml", source, severity, text}},
                                  1000ms, limit, problem);
}

bool AppendRecord(const std::string& path, const char* source, int severity, const std::string& text,
                  std::size_t limit = Zorvik::CoreUtilities::kSharedLogLimit)
{
    return Append(path, source, severity, text, limit) == ESharedLogWrite::kWritten;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Matches the first line of a record and captures the source, the severity word and the first line
// of the text, in that order. An empty text still matches, since the last group may be empty.
const std::regex kRecordHeader(
    R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] \[pid \d+\] \[Zorvik Gain: Skins/default.xml\] \[([^\]]*)\] \[(error|warning|info)\] (.*))");

} // namespace

TEST(SharedLogFile, WritesARecordPerTextWithItsFurtherLinesIndented)
{
    TempFolder folder;
    const std::string path = folder.PathOf("plugin.log");
    // The text has a CRLF after its first line and a newline at its end. The carriage return must
    // go and the closing newline must add no line, so this record gives three lines and the two
    // after it one each: five in all.
    ASSERT_TRUE(AppendRecord(path, "editor", Zorvik::Core::kMessageError,
                             "Loading Error: There were errors:\r\n- error: a.xml(2:5)\n- second\n"));
    ASSERT_TRUE(AppendRecord(path, "DSP", Zorvik::Core::kMessageWarning, "one line"));
    ASSERT_TRUE(AppendRecord(path, "DSP", Zorvik::Core::kMessageInformation, ""));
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
    // A log whose folder does not exist gives kFailed.
    EXPECT_EQ(ESharedLogWrite::kFailed, Append(folder.PathOf("missing/plugin.log"), "DSP", 0, "text"));
}

// Writers in several processes append at once past the limit: every record stays whole, the log
// and its older half never grow past the limit, and the newest records are kept.
TEST(SharedLogFile, KeepsRecordsOfSeveralProcessesWholeAndTheFileBounded)
{
    // A record here takes more than 100 bytes with its header, so 800 of them come to over 80,000
    // bytes against a limit of 4096, and the log has to roll many times while the writers compete.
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
                // The append stands left of the && so that it runs even after an earlier failure;
                // the other way round, the first failure would skip the rest of the records. The
                // child then leaves through _exit, so that no destructor or exit handler copied
                // from the parent runs in it.
                written = AppendRecord(path, "DSP", 0, text, kLimit) && written;
            }
            ::_exit(written ? 0 : 1);
        }
        writers.push_back(child);
    }
    // The files are read only after every writer has ended, so that no append or roll happens in
    // between.
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(writer, ::waitpid(writer, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const std::string& file : {path, path + ".old"}) {
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_LE(std::filesystem::file_size(file), kLimit) << file;
        const std::vector<std::string> lines = LinesOf(ReadFile(file));
        // Each record has exactly two lines, so an odd count means that one was torn or lost a
        // line at a roll.
        ASSERT_EQ(0u, lines.size() % 2) << file;
        const std::regex first(R"(writer (\d) record (\d+))");
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            std::smatch header;
            std::smatch text;
            ASSERT_TRUE(std::regex_match(lines[i], header, kRecordHeader)) << lines[i];
            const std::string firstLine = header[3].str();
            ASSERT_TRUE(std::regex_match(firstLine, text, first)) << lines[i];
            // The numbers in the header line must come back in the line below: "writer 2 record
            // 17" has to be followed by "  second line of 2/17". Two interleaved records would
            // break the pair.
            EXPECT_EQ("  second line of " + text[1].str() + "/" + text[2].str(), lines[i + 1]);
        }
    }
    // Each writer's last record is in the newest file or just before it.
    const std::string kept = ReadFile(path + ".old") + ReadFile(path);
    // Whichever writer appends last of all, it appends its record 199, so at least one such record
    // must be left. The newline in the search ties the number to the end of the line.
    EXPECT_NE(std::string::npos, kept.find("record " + std::to_string(kRecords - 1) + "\n"));
}

TEST(SharedLogFile, CutsATextLongerThanAQuarterOfTheLimit)
{
    TempFolder folder;
    const std::string path = folder.PathOf("plugin.log");
    const std::string text(3000, 'x');
    ASSERT_TRUE(AppendRecord(path, "DSP", 0, text, 4096));
    const std::string written = ReadFile(path);
    // A quarter of 4096 is 1024; the 200 on top leave room for the header and the note about the
    // cut. Without the cut, the 3000 characters alone would exceed the 1224.
    EXPECT_LE(written.size(), 4096u / 4 + 200);
    EXPECT_NE(std::string::npos, written.find("(cut: the text was longer than the log keeps)"));
}

// Something in the log's place that is no regular file of the writer's own is refused and left as
// it was: no link is followed (a file elsewhere receives nothing, a dangling link's target is not
// made), and a pipe does not hold the writer. A read-only file is refused too, where permissions
// hold (not for root). Each failure says why.
TEST(SharedLogFile, WritesOnlyARegularFileOfItsOwn)
{
    TempFolder folder;
    const std::string elsewhere = folder.WriteFile("elsewhere.txt", "kept\n");
    const std::string target = folder.PathOf("made-by-link.txt");
    // Each row puts one kind of obstacle where the log should be. The lambdas capture nothing, so
    // that they convert to plain function pointers, and therefore get all paths as arguments.
    const struct {
        const char* what;
        void (*place)(const std::string& log, const std::string& elsewhere, const std::string& target);
        bool permissionsOnly;
    } rows[] = {
        {"a link to a file elsewhere",
         [](const std::string& log, const std::string& other, const std::string&) { ::symlink(other.c_str(), log.c_str()); },
         false},
        {"a dangling link",
         [](const std::string& log, const std::string&, const std::string& made) { ::symlink(made.c_str(), log.c_str()); },
         false},
        {"a second name of a file elsewhere",
         [](const std::string& log, const std::string& other, const std::string&) { ::link(other.c_str(), log.c_str()); },
         false},
        {"a directory", [](const std::string& log, const std::string&, const std::string&) { ::mkdir(log.c_str(), 0755); },
         false},
        {"a pipe", [](const std::string& log, const std::string&, const std::string&) { ::mkfifo(log.c_str(), 0644); },
         false},
        {"a read-only file",
         [](const std::string& log, const std::string&, const std::string&) {
             // The temporary stream creates the empty file and closes it at the end of the
             // statement, before the write permission is taken away.
             std::ofstream(log) << "";
             ::chmod(log.c_str(), 0444);
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Root may write a file whatever its permission bits say, so this row would not fail for
        // it.
        if (row.permissionsOnly && ::geteuid() == 0)
            continue;
        // The row's index gives each case a name of its own, from "plugin-0.log" on, so that an
        // obstacle left by one row is not in the way of the next.
        const std::string log = folder.PathOf(std::string("plugin-") + std::to_string(&row - rows) + ".log");
        row.place(log, elsewhere, target);
        std::string problem;
        EXPECT_EQ(ESharedLogWrite::kFailed, Append(log, "DSP", 0, "a record", Zorvik::CoreUtilities::kSharedLogLimit,
                                                   &problem));
        EXPECT_FALSE(problem.empty());
        // Both paths are shared by all rows and checked after each, so that a write through a link
        // shows up at the row that caused it.
        EXPECT_EQ("kept\n", ReadFile(elsewhere));
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

// Another process holding the lock past the wait leaves the records with the writer (busy), and
// writing nothing.
TEST(SharedLogFile, ALockHeldElsewhereIsWaitedForOnlyAsLongAsAsked)
{
    TempFolder folder;
    const std::string path = folder.PathOf("plugin.log");
    ASSERT_TRUE(AppendRecord(path, "DSP", 0, "first"));
    const std::string before = ReadFile(path);
    // One pipe for each direction keeps the two processes in step: the child reports that it has
    // the lock, and the parent later tells it to end.
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(0, ::pipe(toChild));
    ASSERT_EQ(0, ::pipe(toParent));
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child opens the file itself because an flock lock belongs to the open file, not to
        // the process; a descriptor inherited through fork would share the parent's lock instead
        // of competing for one. Read access is enough for flock.
        const int file = ::open(path.c_str(), O_RDONLY);
        char done = 0;
        const bool locked = file >= 0 && ::flock(file, LOCK_EX) == 0;
        [[maybe_unused]] const ssize_t told = ::write(toParent[1], locked ? "l" : "x", 1);
        // Blocks with the lock held until the parent writes its byte. The lock needs no explicit
        // release, since the end of the process closes the descriptor.
        [[maybe_unused]] const ssize_t heard = ::read(toChild[0], &done, 1);
        ::_exit(0);
    }
    char locked = 0;
    // Without this wait the parent could append before the child has the lock, and the expected
    // kBusy would depend on timing.
    ASSERT_EQ(1, ::read(toParent[0], &locked, 1));
    ASSERT_EQ('l', locked);
    EXPECT_EQ(ESharedLogWrite::kBusy,
              AppendSharedLogRecords(path.c_str(), {CSharedLogRecord{"p", "DSP", 0, "second"}}, 20ms));
    EXPECT_EQ(before, ReadFile(path));
    ASSERT_EQ(1, ::write(toChild[1], "d", 1));
    int status = 0;
    // Waiting for the child's end makes sure the lock is gone before the second try, which may
    // wait only 20 ms.
    ASSERT_EQ(holder, ::waitpid(holder, &status, 0));
    EXPECT_EQ(ESharedLogWrite::kWritten,
              AppendSharedLogRecords(path.c_str(), {CSharedLogRecord{"p", "DSP", 0, "second"}}, 20ms));
    for (int end : {toChild[0], toChild[1], toParent[0], toParent[1]})
        ::close(end);
}

// A folder that takes no new name at the roll (read-only) keeps the log bounded in place: the file
// starts anew, saying the older records went, and the record is written.
TEST(SharedLogFile, AReadOnlyFolderAtTheRollStartsTheFileAnewInPlace)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes a read-only folder";
    TempFolder folder;
    std::filesystem::create_directories(folder.GetPath() / "Logs");
    const std::string path = folder.PathOf("Logs/plugin.log");
    // Three texts of 250 characters fit into 1024 together with their headers, and at 250 they
    // stay below the quarter of the limit (256) where texts are cut. The fourth record no longer
    // fits and so forces the roll.
    for (char filler : {'a', 'b', 'c'})
        ASSERT_TRUE(AppendRecord(path, "DSP", 0, std::string(250, filler), 1024));
    ::chmod(folder.PathOf("Logs").c_str(), 0555);
    // The result is kept and checked only after the folder is writable again; a failed ASSERT here
    // would return at once and leave a read-only folder behind for the cleanup.
    const bool written = AppendRecord(path, "DSP", 0, "after the roll " + std::string(250, 'd'), 1024);
    ::chmod(folder.PathOf("Logs").c_str(), 0755);
    EXPECT_TRUE(written);
    const std::string log = ReadFile(path);
    EXPECT_NE(std::string::npos, log.find("the older records were dropped")) << log;
    EXPECT_NE(std::string::npos, log.find("after the roll")) << log;
    EXPECT_LE(log.size(), 1024u);
    // Moving the log aside would need a new name in the folder, which its permissions forbid, so
    // no older half may exist.
    EXPECT_FALSE(std::filesystem::exists(path + ".old"));
}
