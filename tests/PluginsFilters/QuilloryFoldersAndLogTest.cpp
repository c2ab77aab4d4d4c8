#include "PluginsFilters/CQuilloryScriptLog.h"
#include "PluginsFilters/QuilloryFolders.h"
#include "Platform/System/UserFolders.h"
#include "AllocationCounter.h"
#include "TempFolder.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <thread>

using namespace PluginsFilters;
using Zorvik::Core::CCharString;
using Zorvik::CoreUtilities::CLogWriter;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

// Every user folder lies in a temporary folder for the test's length.
class QuilloryUserFoldersFixture : public ::testing::Test {
protected:
    void SetUp() override { Platform::RedirectUserFolders(home.GetPath().c_str()); }
    void TearDown() override { Platform::RedirectUserFolders(nullptr); }

    std::filesystem::path Documents() const { return home.GetPath() / "Documents"; }

    TempFolder home;
};

TEST_F(QuilloryUserFoldersFixture, FoldersUseTheDefaultNamesWhenNoneAreGiven)
{
    const CCharString defaults = GetUserDocumentsFolder("", nullptr);
    EXPECT_EQ((Documents() / "Tarnwick Audio" / "Tarnwick's Quillory").string(), defaults.GetString());

    const CCharString named = GetUserDocumentsFolder("Acme", "Box");
    EXPECT_EQ((Documents() / "Acme" / "Box").string(), named.GetString());

    const CCharString scripts = GetUserScriptsFolder();
    EXPECT_EQ((Documents() / "Tarnwick Audio" / "Tarnwick's Quillory" / "Scripts").string() + "/",
              scripts.GetString());
    EXPECT_EQ(Documents().string() + "/", GetUserDocumentsPath().GetString());
    EXPECT_EQ((Documents() / "Acme" / "Box" / "Logs" / "plugin.log").string(), GetPluginLogPath("Acme", "Box").GetString());
    EXPECT_FALSE(std::filesystem::exists(Documents())) << "naming a folder makes none";
}

// The user scripts folder is made for a named package, and the library copied into it when the
// package has one; without a name nothing is made.
TEST_F(QuilloryUserFoldersFixture, LibraryIsCopiedOnlyForANamedPackageThatHasOne)
{
    TempFolder factory;
    const std::filesystem::path scripts = Documents() / "Tarnwick Audio" / "Tarnwick's Quillory" / "Scripts";
    const std::filesystem::path copied = scripts / "library" / "filters" / "biquad.hxx";

    std::filesystem::create_directories(factory.GetPath() / "library" / "filters");
    factory.WriteFile("library/filters/biquad.hxx", "// biquad");
    EXPECT_TRUE(CopyScriptLibrary("", "", factory.GetPath().c_str()));
    EXPECT_FALSE(std::filesystem::exists(Documents()));

    TempFolder noLibrary;
    EXPECT_TRUE(CopyScriptLibrary("Acme", "Box", noLibrary.GetPath().c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(scripts));
    EXPECT_FALSE(std::filesystem::exists(scripts / "library")) << "no library, no copy";

    EXPECT_TRUE(CopyScriptLibrary("Acme", "Box", factory.GetPath().c_str()));
    EXPECT_EQ("// biquad", ReadFile(copied.string()));
}

// Logs opened within one clock tick get files of their own, made empty at the opening; a folder
// missing is made for the log and stays when the log and its file go.
TEST(CQuilloryScriptLog, LogsOfOneClockTickGetFilesOfTheirOwn)
{
    TempFolder logs;
    std::string firstPath;
    {
        CQuilloryScriptLog first;
        CQuilloryScriptLog second;
        ASSERT_TRUE(first.OpenNew(logs.GetPath().c_str(), 1234, "", "Box"));
        ASSERT_TRUE(second.OpenNew(logs.GetPath().c_str(), 1234, "", "Box"));
        firstPath = first.GetFilePath();
        EXPECT_EQ(logs.PathOf("dsplog-1234.txt"), firstPath);
        EXPECT_EQ(logs.PathOf("dsplog-1234-2.txt"), second.GetFilePath());
        EXPECT_EQ("", ReadFile(firstPath)) << "made at the opening";
        EXPECT_EQ("", ReadFile(second.GetFilePath()));

        const CQuilloryScriptLog::CWholeMessages whole(first);
        first.LogMessage(2, "first", 0);
        second.LogMessage(1, "second", 0);
        ASSERT_TRUE(CLogWriter::WaitUntilWritten());
        EXPECT_EQ("first\n", ReadFile(firstPath));
        EXPECT_EQ("second\n", ReadFile(second.GetFilePath()));

        second.CloseAndRemove();
        ASSERT_TRUE(CLogWriter::WaitUntilWritten());
        EXPECT_FALSE(std::filesystem::exists(logs.PathOf("dsplog-1234-2.txt")));
    }
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_FALSE(std::filesystem::exists(firstPath)) << "a log lives as long as its filter";

    const std::string missing = logs.PathOf("missing/Logs");
    std::string silentPath;
    {
        CQuilloryScriptLog silent;
        ASSERT_TRUE(silent.OpenNew(missing.c_str(), 1, "", "Box"));
        silentPath = silent.GetFilePath();
        EXPECT_TRUE(std::filesystem::is_regular_file(silentPath));
    }
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_FALSE(std::filesystem::exists(silentPath)) << "a log nothing was written to goes as well";
    EXPECT_TRUE(std::filesystem::is_directory(missing)) << "the folder made for it stays";
}

// Declared between a folder and the logs in it: the folder goes once the writer removed them.
struct CWrittenBeforeTheFolderGoes {
    ~CWrittenBeforeTheFolderGoes() { CLogWriter::WaitUntilWritten(); }
};

TEST(CQuilloryScriptLog, SeveritiesLastMessageAndReset)
{
    TempFolder logs;
    const CWrittenBeforeTheFolderGoes written;
    CQuilloryScriptLog log;
    ASSERT_TRUE(log.OpenNew(logs.GetPath().c_str(), 7, "", "Box"));
    log.LogMessage(1, "Warning: careful", 0);
    log.LogMessage(2, "Script successfully loaded", 0);
    EXPECT_TRUE(log.HasMessages(1));
    EXPECT_FALSE(log.HasMessages(0));
    CCharString last;
    EXPECT_TRUE(log.TryCopyLastMessage(last));
    EXPECT_STREQ("Script successfully loaded", last.GetString());
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_EQ("Warning: careful\nScript successfully loaded\n", ReadFile(log.GetFilePath()));

    log.Reset();
    EXPECT_FALSE(log.HasMessages(1));
    EXPECT_TRUE(log.TryCopyLastMessage(last));
    EXPECT_STREQ("", last.GetString());
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_EQ("", ReadFile(log.GetFilePath()));
}

// The first failure is what a host asks for after a render, when the log's files may be gone:
// it is noted on a block's thread without allocating, outlives resets and later errors, and is
// copied cut to the buffer given.
TEST(CQuilloryScriptLog, KeepsTheFirstFailureWhateverFollows)
{
    TempFolder logs;
    const CWrittenBeforeTheFolderGoes written;
    CQuilloryScriptLog log;
    ASSERT_TRUE(log.OpenNew(logs.GetPath().c_str(), 13, "", "Box"));
    char copy[16] = "untouched";
    log.LogMessage(Zorvik::Core::kMessageWarning, "Warning: careful", 0);
    EXPECT_FALSE(log.CopyFirstFailure(copy, sizeof copy)) << "a warning is no failure";
    EXPECT_STREQ("untouched", copy);
    std::thread audio([&log] {
        Zorvik::Tests::AllocationCounter counter;
        log.LogMessage(Zorvik::Core::kMessageError, "Exception: Index out of bounds in a.cxx(3:9)\nat the block", 0);
        EXPECT_EQ(0, counter.GetCount());
    });
    audio.join();
    log.LogMessage(Zorvik::Core::kMessageError, "Error: processing script failed", 0);
    log.Reset();
    log.LogMessage(Zorvik::Core::kMessageError, "Error: failed to initialize script", 0);
    char whole[Zorvik::Audio::DSP::kScriptFailureTextRoom];
    ASSERT_TRUE(log.CopyFirstFailure(whole, sizeof whole));
    EXPECT_STREQ("Exception: Index out of bounds in a.cxx(3:9)\nat the block", whole);
    ASSERT_TRUE(log.CopyFirstFailure(copy, sizeof copy));
    EXPECT_STREQ("Exception: Inde", copy);
}

// Two threads log at once, as the worker and the audio thread may: every line stays whole, and
// each is in the file or counted in a line that says how many were left out.
TEST(CQuilloryScriptLog, TwoThreadsWriteWholeLines)
{
    TempFolder logs;
    const CWrittenBeforeTheFolderGoes written;
    CQuilloryScriptLog log;
    ASSERT_TRUE(log.OpenNew(logs.GetPath().c_str(), 9, "", "Box"));
    constexpr int kLines = 200;
    auto writeLines = [&log](const char* text) {
        for (int i = 0; i < kLines; ++i)
            log.LogMessage(2, text, 0);
    };
    std::thread worker(writeLines, "worker line");
    std::thread audio(writeLines, "audio line");
    CCharString last;
    for (int i = 0; i < kLines; ++i)
        log.TryCopyLastMessage(last);
    worker.join();
    audio.join();
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());

    const std::string contents = ReadFile(log.GetFilePath());
    std::size_t lines = 0;
    const std::regex leftOut(R"((\d+) messages are left out here: .*)");
    for (std::size_t start = 0; start < contents.size();)
    {
        const std::size_t end = contents.find('\n', start);
        ASSERT_NE(std::string::npos, end);
        const std::string line = contents.substr(start, end - start);
        std::smatch count;
        if (std::regex_match(line, count, leftOut))
            lines += std::stoul(count[1].str());
        else
        {
            EXPECT_TRUE(line == "worker line" || line == "audio line") << line;
            ++lines;
        }
        start = end + 1;
    }
    EXPECT_EQ(2u * kLines, lines);
}

} // namespace

// A block's message is handed over without allocating or waiting, and reaches the plug-in's log
// with the plug-in and the script it names; messages of a load, kept whole, reach it all however
// many come at once. A load's own lines are kept there only before a message worth keeping.
TEST(CQuilloryScriptLog, MessagesReachThePluginsLogNamingThePlugin)
{
    TempFolder logs;
    const std::string pluginLog = logs.PathOf("plugin.log");
    auto log = std::make_unique<CQuilloryScriptLog>();
    ASSERT_TRUE(log->OpenNew(logs.GetPath().c_str(), 11, pluginLog.c_str(), "Zorvik Gain"));
    log->SetSubject("Resources/dsp-scripts/default.cxx");
    constexpr int kLoadMessages = 3000;
    {
        const CQuilloryScriptLog::CWholeMessages whole(*log);
        log->LogMessage(Zorvik::Core::kMessageInformation, "Loading script file: default.cxx", 1);
        for (int i = 0; i < kLoadMessages; ++i)
            log->LogMessage(Zorvik::Core::kMessageInformation, ("line " + std::to_string(i)).c_str(), 0);
        log->LogMessage(Zorvik::Core::kMessageInformation, "Script successfully loaded", 1);
    }
    {
        Zorvik::Tests::AllocationCounter counter;
        log->LogMessage(Zorvik::Core::kMessageError, "Error: processing script", 0);
        log->Flush();
        EXPECT_EQ(0, counter.GetCount());
    }
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    const std::string kept = ReadFile(pluginLog);
    const std::string named = "] [Zorvik Gain: Resources/dsp-scripts/default.cxx] [DSP] ";
    const std::size_t loading = kept.find(named + "[info] Loading script file: default.cxx\n");
    EXPECT_NE(std::string::npos, loading) << "kept before the lines after it";
    for (int i = 0; i < kLoadMessages; ++i)
        ASSERT_NE(std::string::npos, kept.find(named + "[info] line " + std::to_string(i) + "\n")) << i;
    const std::size_t loaded = kept.find(named + "[info] Script successfully loaded\n");
    const std::size_t error = kept.find(named + "[error] Error: processing script\n");
    EXPECT_NE(std::string::npos, error);
    EXPECT_LT(loaded, error) << "in their order";
    EXPECT_EQ(kLoadMessages + 3, std::count(kept.begin(), kept.end(), '\n'));

    log.reset();
    ASSERT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_EQ(kept, ReadFile(pluginLog));
}
