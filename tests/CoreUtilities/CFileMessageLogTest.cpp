/*
 * Checks a log that writes one line per message to a file and keeps the last message and a flag
 * per severity in memory. Opening a file empties it. Lines may stay buffered until Flush, a change
 * of file or the log's destruction, so the tests do one of these before reading them back. Reset
 * empties the file only if something was logged since the previous reset. The flags and last
 * message work the same without a usable file.
 */
#include "Zorvik/CoreUtilities/CFileMessageLog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using Zorvik::CoreUtilities::CFileMessageLog;
using namespace Zorvik::Core;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

void ExpectNoSeverityFlags(const CFileMessageLog& log)
{
    for (int severity : {kMessageError, kMessageWarning, kMessageInformation})
        EXPECT_FALSE(log.HasMessages(severity)) << "severity " << severity;
}

} // namespace

TEST(CFileMessageLog, WritesOneLinePerMessageWhateverTheLevel)
{
    TempFolder folder;
    const std::string path = folder.PathOf("log.txt");
    {
        CFileMessageLog log(path.c_str());
        EXPECT_STREQ(log.GetFilePath(), path.c_str());
        log.LogMessage(kMessageError, "a", 0);
        // The differing last argument, 1000 here, neither holds the line back nor appears in the
        // file.
        log.LogMessage(kMessageInformation, "b", 1000);
        // A null text still produces a line, an empty one, and is remembered as an empty last
        // message.
        log.LogMessage(kMessageWarning, nullptr, 0);
        EXPECT_STREQ(log.GetLastMessage(), "");
    }
    // The log has left its scope by now, so its lines have reached the file without a Flush.
    EXPECT_EQ(ReadFile(path), "a\nb\n\n");
}

TEST(CFileMessageLog, OpeningEmptiesAnExistingFile)
{
    TempFolder folder;
    const std::string path = folder.WriteFile("log.txt", "old contents\n");
    CFileMessageLog log(path.c_str());
    EXPECT_EQ(ReadFile(path), "");
}

TEST(CFileMessageLog, FlushMakesBufferedLinesVisible)
{
    TempFolder folder;
    const std::string path = folder.PathOf("log.txt");
    CFileMessageLog log(path.c_str());
    log.LogMessage(kMessageError, "a", 0);
    log.Flush();
    EXPECT_EQ(ReadFile(path), "a\n");
}

TEST(CFileMessageLog, SeverityFlagsFollowWhatWasLogged)
{
    struct Case
    {
        const char* shows;
        int severity;
        bool error, warning, info;
    };
    const Case cases[] = {
        {"an error sets only the error flag", kMessageError, true, false, false},
        {"a warning sets only the warning flag", kMessageWarning, false, true, false},
        {"an information sets only the information flag", kMessageInformation, false, false, true},
        {"an unknown severity sets nothing", 3, false, false, false},
        {"a negative severity sets nothing", -1, false, false, false},
    };
    for (const Case& c : cases)
    {
        // A new log for each case keeps the flags of one severity from leaking into the next, and
        // having no file shows that the flags do not depend on one.
        CFileMessageLog log;
        log.LogMessage(c.severity, "text", 0);
        EXPECT_EQ(log.HasMessages(kMessageError), c.error) << c.shows;
        EXPECT_EQ(log.HasMessages(kMessageWarning), c.warning) << c.shows;
        EXPECT_EQ(log.HasMessages(kMessageInformation), c.info) << c.shows;
        EXPECT_FALSE(log.HasMessages(3)) << c.shows;
        // Even a severity that sets no flag replaces the last message.
        EXPECT_STREQ(log.GetLastMessage(), "text") << c.shows;
    }
}

TEST(CFileMessageLog, ResetAfterMessagesEmptiesTheFileAndClearsEverything)
{
    TempFolder folder;
    const std::string path = folder.PathOf("log.txt");
    CFileMessageLog log(path.c_str());
    log.LogMessage(kMessageError, "a", 0);
    log.LogMessage(kMessageWarning, "b", 0);
    log.LogMessage(kMessageInformation, "c", 0);

    // No Flush came before, so lines still buffered must be dropped too; otherwise they would turn
    // up in front of "after" below.
    log.Reset();
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_STREQ(log.GetLastMessage(), "");
    ExpectNoSeverityFlags(log);

    // The reopened file receives what follows.
    log.LogMessage(kMessageError, "after", 0);
    log.Flush();
    EXPECT_EQ(ReadFile(path), "after\n");
}

TEST(CFileMessageLog, ResetWithNothingLoggedLeavesTheFileAlone)
{
    TempFolder folder;
    const std::string path = folder.PathOf("log.txt");
    CFileMessageLog log(path.c_str());
    log.LogMessage(kMessageError, "a", 0);
    // This reset uses up the one logged message, so the second one below finds nothing new.
    log.Reset();

    // Someone else writes the file meanwhile: a reset with nothing new logged keeps it.
    folder.WriteFile("log.txt", "kept\n");
    log.Reset();
    EXPECT_EQ(ReadFile(path), "kept\n");
}

TEST(CFileMessageLog, ResetClearsFlagsEvenWhenNothingWasWrittenSinceOpening)
{
    // Without a path nothing reaches a file, so clearing the flags cannot be tied to having
    // written one.
    CFileMessageLog log;
    log.LogMessage(kMessageError, "a", 0);
    log.Reset();
    ExpectNoSeverityFlags(log);
    EXPECT_STREQ(log.GetLastMessage(), "");
}

TEST(CFileMessageLog, FileThatCannotBeOpenedStillKeepsFlagsAndLastMessage)
{
    TempFolder folder;
    // The parent folder does not exist, so opening fails; the log does not create the folder.
    const std::string path = folder.PathOf("missing-folder/log.txt");
    CFileMessageLog log(path.c_str());
    log.LogMessage(kMessageWarning, "w", 0);
    EXPECT_TRUE(log.HasMessages(kMessageWarning));
    EXPECT_STREQ(log.GetLastMessage(), "w");
    // A message was logged, so this reset has something to clear, but it must not bring a file
    // into being.
    log.Reset();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CFileMessageLog, SetFileSwitchesToANewEmptiedFile)
{
    TempFolder folder;
    const std::string first = folder.PathOf("first.txt");
    const std::string second = folder.WriteFile("second.txt", "old\n");
    CFileMessageLog log(first.c_str());
    log.LogMessage(kMessageError, "one", 0);
    // Switching has to write out the first file's buffered line, since the only Flush comes after
    // the switch.
    log.SetFile(second.c_str());
    log.LogMessage(kMessageError, "two", 0);
    log.Flush();

    EXPECT_EQ(ReadFile(first), "one\n");
    EXPECT_EQ(ReadFile(second), "two\n");
    EXPECT_STREQ(log.GetFilePath(), second.c_str());
}

TEST(CFileMessageLog, ResetAfterDroppingTheFileDoesNotRecreateIt)
{
    TempFolder folder;
    const std::string path = folder.PathOf("log.txt");
    CFileMessageLog log(path.c_str());
    log.LogMessage(kMessageError, "a", 0);
    log.SetFile(nullptr);
    // With the file gone from the disk, its reappearance would reveal that Reset still used the
    // dropped path. The message logged before SetFile leaves Reset something to clear.
    std::filesystem::remove(path);

    log.Reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_STREQ(log.GetFilePath(), "");
    ExpectNoSeverityFlags(log);
}
