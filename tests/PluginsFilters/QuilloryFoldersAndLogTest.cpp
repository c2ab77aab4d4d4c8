#include "PluginsFilters/CQuilloryScriptLog.h"
#include "PluginsFilters/QuilloryFolders.h"
#include "Platform/System/UserFolders.h"
#include "AllocationCounter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using namespace PluginsFilters;
using Zorvik::Core::CCharString;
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
    EXPECT_TRUE(std::filesystem::is_directory(defaults.GetString()));

    const CCharString named = GetUserDocumentsFolder("Acme", "Box");
    EXPECT_EQ((Documents() / "Acme" / "Box").string(), named.GetString());

    const CCharString scripts = GetUserScriptsFolder();
    EXPECT_EQ((Documents() / "Tarnwick Audio" / "Tarnwick's Quillory" / "Scripts").string() + "/",
              scripts.GetString());
    EXPECT_EQ(Documents().string() + "/", GetUserDocumentsPath().GetString());
}

TEST_F(QuilloryUserFoldersFixture, LibraryIsCopiedOnlyForANamedPackage)
{
    TempFolder factory;
    std::filesystem::create_directories(factory.GetPath() / "library" / "filters");
    factory.WriteFile("library/filters/biquad.hxx", "// biquad");
    const std::filesystem::path copied =
        Documents() / "Tarnwick Audio" / "Tarnwick's Quillory" / "Scripts" / "library" / "filters" / "biquad.hxx";

    EXPECT_TRUE(CopyScriptLibrary("", "", factory.GetPath().c_str()));
    EXPECT_FALSE(std::filesystem::exists(copied));
    EXPECT_TRUE(std::filesystem::is_directory(Documents() / "Tarnwick Audio" / "Tarnwick's Quillory"));

    EXPECT_TRUE(CopyScriptLibrary("Acme", "Box", factory.GetPath().c_str()));
    EXPECT_EQ("// biquad", ReadFile(copied.string()));
    EXPECT_TRUE(std::filesystem::is_directory(Documents() / "Acme" / "Box"));
}

TEST(CQuilloryScriptLog, LogsOfOneClockTickGetFilesOfTheirOwn)
{
    TempFolder logs;
    std::string firstPath;
    {
        CQuilloryScriptLog first;
        CQuilloryScriptLog second;
        ASSERT_TRUE(first.OpenNew(logs.GetPath().c_str(), 1234));
        ASSERT_TRUE(second.OpenNew(logs.GetPath().c_str(), 1234));
        firstPath = first.GetFilePath();
        EXPECT_EQ(logs.PathOf("dsplog-1234.txt"), firstPath);
        EXPECT_EQ(logs.PathOf("dsplog-1234-2.txt"), second.GetFilePath());

        first.LogMessage(2, "first", 0);
        second.LogMessage(1, "second", 0);
        first.Flush();
        second.Flush();
        EXPECT_EQ("first\n", ReadFile(firstPath));
        EXPECT_EQ("second\n", ReadFile(second.GetFilePath()));

        second.CloseAndRemove();
        EXPECT_FALSE(std::filesystem::exists(logs.PathOf("dsplog-1234-2.txt")));
    }
    EXPECT_FALSE(std::filesystem::exists(firstPath)) << "a log lives as long as its filter";
    EXPECT_FALSE(CQuilloryScriptLog().OpenNew(logs.PathOf("missing").c_str(), 1));
}

TEST(CQuilloryScriptLog, SeveritiesLastMessageAndReset)
{
    TempFolder logs;
    CQuilloryScriptLog log;
    ASSERT_TRUE(log.OpenNew(logs.GetPath().c_str(), 7));
    log.LogMessage(1, "Warning: careful", 0);
    log.LogMessage(2, "Script successfully loaded", 0);
    EXPECT_TRUE(log.HasMessages(1));
    EXPECT_FALSE(log.HasMessages(0));
    CCharString last;
    EXPECT_TRUE(log.TryCopyLastMessage(last));
    EXPECT_STREQ("Script successfully loaded", last.GetString());

    log.Reset();
    EXPECT_FALSE(log.HasMessages(1));
    EXPECT_TRUE(log.TryCopyLastMessage(last));
    EXPECT_STREQ("", last.GetString());
    log.Flush();
    EXPECT_EQ("", ReadFile(log.GetFilePath()));
}

TEST(CQuilloryScriptLog, TwoThreadsWriteWholeLines)
{
    TempFolder logs;
    CQuilloryScriptLog log;
    ASSERT_TRUE(log.OpenNew(logs.GetPath().c_str(), 9));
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
    log.Flush();

    const std::string contents = ReadFile(log.GetFilePath());
    std::size_t lines = 0;
    for (std::size_t start = 0; start < contents.size();)
    {
        const std::size_t end = contents.find('\n', start);
        ASSERT_NE(std::string::npos, end);
        const std::string line = contents.substr(start, end - start);
        EXPECT_TRUE(line == "worker line" || line == "audio line") << line;
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(2u * kLines, lines);
}

} // namespace

// The plug-in's log gets the messages when the worker flushes the log or it closes, never from
// the thread that logs them (the audio thread, when a block fails): keeping one for it takes no
// allocation, and messages beyond the waiting room are left out with a warning that says so.
TEST(CQuilloryScriptLog, MessagesWaitForTheFlushToReachThePluginsLog)
{
    TempFolder logs;
    const std::string pluginLog = logs.PathOf("plugin.log");
    auto log = std::make_unique<CQuilloryScriptLog>();
    ASSERT_TRUE(log->OpenNew(logs.GetPath().c_str(), 11));
    log->SetKeptLogPath(pluginLog.c_str());
    log->LogMessage(Zorvik::Core::kMessageInformation, "Script successfully loaded", 0);
    {
        Zorvik::Tests::AllocationCounter counter;
        log->LogMessage(Zorvik::Core::kMessageError, "Error: processing script", 0);
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_FALSE(std::filesystem::exists(pluginLog));
    log->Flush();
    const std::string flushed = ReadFile(pluginLog);
    const std::size_t loaded = flushed.find("] [DSP] [info] Script successfully loaded\n");
    EXPECT_NE(std::string::npos, loaded) << flushed;
    EXPECT_LT(loaded, flushed.find("] [DSP] [error] Error: processing script\n")) << flushed;

    const std::string longText(1000, 'x');
    for (int i = 0; i < 40; ++i)
        log->LogMessage(Zorvik::Core::kMessageInformation, longText.c_str(), 0);
    log.reset();
    const std::string closed = ReadFile(pluginLog).substr(flushed.size());
    EXPECT_NE(std::string::npos, closed.find("] [DSP] [warning] Some messages of the script are left out here")) << closed;
    std::size_t kept = 0;
    for (std::size_t at = closed.find(longText); at != std::string::npos; at = closed.find(longText, at + 1))
        ++kept;
    EXPECT_GT(kept, 10u);
    EXPECT_LT(kept, 40u);
}
