/*
 * Checks opening targets, launching programs and showing message boxes. The headless driver stands
 * in for the desktop: it records the targets and boxes it is given and answers as the test tells
 * it to. Launching is different, as it starts real processes.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Shell/Shell.h"
#include "Platform/System/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace PlatformTests {
namespace {

using namespace Platform;
using Platform::Headless::CHeadlessDriver;

TEST(ShellTest, TheOpenersAnswerIsReported)
{
    CHeadlessDriver driver;
    const std::string& home = driver.GetHomeFolder();
    std::ofstream(home + "/file.txt") << "";

    EXPECT_TRUE(OpenWithDesktop("https://example.org/a b"));
    EXPECT_TRUE(RevealInFileManager((home + "/file.txt").c_str()));
    EXPECT_TRUE(RevealInFileManager(home.c_str()));
    driver.SetOpenerFails(true);
    EXPECT_FALSE(OpenWithDesktop("/no/such/file"));
    EXPECT_FALSE(OpenWithDesktop(""));

    // Revealing a file opens the folder that holds it, and revealing a folder opens the folder
    // itself. A target the opener fails on is still recorded, but an empty one does not reach it.
    EXPECT_EQ(driver.GetOpenedTargets(),
              (std::vector<std::string>{"https://example.org/a b", home, home, "/no/such/file"}));
}

TEST(ShellTest, LaunchingTellsWhetherTheApplicationExists)
{
    EXPECT_TRUE(LaunchApplication("true", "an argument; with $(shell) text"));
    EXPECT_FALSE(LaunchApplication("no-such-program-of-zorvik", nullptr));
    EXPECT_FALSE(LaunchApplication("", nullptr));
}

// The application hears its argument as one, exactly as given: nothing in it is run.
TEST(ShellTest, TheArgumentReachesTheApplicationUntouched)
{
    CHeadlessDriver driver;
    const std::string& home = driver.GetHomeFolder();
    const std::string fifo = home + "/heard";
    // Opening a fifo for reading waits until someone opens it for writing, so the getline below
    // waits for the launched script without polling.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string script = home + "/listen.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/heard\"\n";
    ::chmod(script.c_str(), 0700);
    const std::string argument = "a \"b\"; $(touch " + home + "/ran) `id` 'c'";
    ASSERT_TRUE(LaunchApplication(script.c_str(), argument.c_str()));
    std::string heard;
    std::getline(std::ifstream(fifo), heard);
    // The script writes its argument count first, so "1|" shows that the spaces and quotes did not
    // split the text.
    EXPECT_EQ(heard, "1|" + argument);
    EXPECT_FALSE(std::filesystem::exists(home + "/ran"));
}

TEST(MessageBoxTest, HeadlessBoxesAreRecordedAndAnsweredAsScripted)
{
    // Without a driver the box answers 0, and it is missing from the three boxes counted below.
    EXPECT_EQ(MessageBox(nullptr, "no provider", "", MB_OK), 0);
    CHeadlessDriver driver;
    // An added answer serves one box; the next gets 0 until a default is set.
    driver.GetMessageBoxes().AddAnswer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Save?", "Title", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Unscripted", nullptr, MB_OK), 0);
    driver.GetMessageBoxes().SetDefaultAnswer(IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Default", "T", MB_OK), IDOK);

    auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Save?");
    EXPECT_EQ(shown[0].caption, "Title");
    EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[1].caption, "");
}

} // namespace
} // namespace PlatformTests
