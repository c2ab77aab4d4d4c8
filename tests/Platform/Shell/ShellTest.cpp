#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Shell/Shell.h"
#include "Platform/System/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>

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

    EXPECT_EQ(driver.GetOpenedTargets(),
              (std::vector<std::string>{"https://example.org/a b", home, home, "/no/such/file"}));
}

TEST(ShellTest, LaunchingTellsWhetherTheApplicationExists)
{
    EXPECT_TRUE(LaunchApplication("true", "an argument; with $(shell) text"));
    EXPECT_FALSE(LaunchApplication("no-such-program-of-zorvik", nullptr));
    EXPECT_FALSE(LaunchApplication("", nullptr));
}

TEST(MessageBoxTest, HeadlessBoxesAreRecordedAndAnsweredAsScripted)
{
    EXPECT_EQ(MessageBox(nullptr, "no provider", "", MB_OK), 0);
    CHeadlessDriver driver;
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
