/*
 * Checks how the user's folders are found while a headless driver is alive, which puts them all
 * under a home of its own. The driver has to be created first in each test, since the paths and
 * the files written are built from its home. The documents folder is then steered through
 * .config/user-dirs.dirs in that home, with Documents as the fallback.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/FileSystem.h"
#include "Platform/System/UserFolders.h"
#include "RunTestBounded.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace PlatformTests {
namespace {

using namespace Platform;
using Platform::Headless::CHeadlessDriver;

TEST(UserFoldersTest, OneCallRedirectsEveryUserFolder)
{
    // Read before the driver exists, to compare with once its destructor has put the real home
    // back.
    std::string realHome = GetHomeFolder();
    {
        CHeadlessDriver driver;
        const std::string& home = driver.GetHomeFolder();
        ASSERT_NE(home, realHome);
        EXPECT_EQ(GetHomeFolder(), home);
        EXPECT_EQ(GetDocumentsFolder(), home + "/Documents");
        EXPECT_EQ(GetAppDataFolder(), home + "/.config");
        EXPECT_EQ(GetProgramFilesFolder(), home + "/Programs");
        EXPECT_EQ(GetTempFolder(), home + "/Temp");
        EXPECT_TRUE(IsDirectory(GetTempFolder().c_str()));
    }
    EXPECT_EQ(GetHomeFolder(), realHome);
}

TEST(UserFoldersTest, DocumentsFollowTheUserDirectoriesFile)
{
    CHeadlessDriver driver;
    const std::string& home = driver.GetHomeFolder();
    // An output stream makes no folders, so without this the file would never be written and the
    // fallback rows would pass for the wrong reason.
    ASSERT_EQ(CreateDirectoryTree((home + "/.config").c_str()), ERROR_SUCCESS);
    struct Row {
        const char* shows;
        const char* line;
        std::string expected;
    } rows[] = {
        {"a folder under $HOME", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", home + "/Papers"},
        {"an absolute folder", "  XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
        {"a relative folder is ignored", "XDG_DOCUMENTS_DIR=\"docs\"", home + "/Documents"},
        {"another key is ignored", "XDG_MUSIC_DIR=\"$HOME/Music\"", home + "/Documents"},
    };
    for (const Row& row : rows) {
        // The unnamed stream truncates the file and closes it at the end of the statement, so each
        // lookup sees one row's line, and a result remembered from the row before would fail.
        std::ofstream(home + "/.config/user-dirs.dirs") << "# written by a test\n" << row.line << "\n";
        EXPECT_EQ(GetDocumentsFolder(), row.expected) << row.shows;
    }
}

// A FIFO in the file's place is not waited for: the documents are the home's.
TEST(UserFoldersTest, AUserDirectoriesFileThatIsNoRegularFileIsNotRead)
{
    // Opening a FIFO for reading normally blocks until a writer comes, so a regression would hang
    // instead of failing; hence the bounded run.
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    CHeadlessDriver driver;
    const std::string& home = driver.GetHomeFolder();
    ASSERT_EQ(CreateDirectoryTree((home + "/.config").c_str()), ERROR_SUCCESS);
    ASSERT_EQ(::mkfifo((home + "/.config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(GetDocumentsFolder(), home + "/Documents");
}

} // namespace
} // namespace PlatformTests
