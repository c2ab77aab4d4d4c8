/*
 * Checks folders, file copies, listings, temporary files and module lookup against the real file
 * system. The file tests share a fixture whose headless driver provides a home folder, and they
 * build what they need inside it. The module test works on addresses instead, asking which loaded
 * file each one belongs to.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/FileSystem.h"
#include "Platform/System/Module.h"
#include "Platform/System/UserFolders.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace PlatformTests {
namespace {

using namespace Platform;
using Platform::Headless::CHeadlessDriver;
using Zorvik::Tests::ReadFile;

class FileSystemTest : public ::testing::Test {
protected:
    CHeadlessDriver driver;
    // Must stay below the driver, since members are initialized in order and this one reads from
    // it.
    std::string home = driver.GetHomeFolder();
};

TEST_F(FileSystemTest, CreatingFolderTreesReportsWhatWasThere)
{
    std::ofstream(home + "/file") << "x";
    // The rows run in order and build on each other: the first makes the folders that the second
    // finds in place.
    struct Row {
        const char* shows;
        std::string path;
        DWORD expected;
    } rows[] = {
        {"missing folders above are made", home + "/a/b/c", ERROR_SUCCESS},
        {"an existing folder", home + "/a/b/", ERROR_ALREADY_EXISTS},
        {"a file in the way", home + "/file", ERROR_FILE_EXISTS},
        {"a file in the way above", home + "/file/x", ERROR_PATH_NOT_FOUND},
        {"an empty path", "", ERROR_PATH_NOT_FOUND},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CreateDirectoryTree(row.path.c_str()), row.expected) << row.shows;
    EXPECT_TRUE(IsDirectory((home + "/a/b/c").c_str()));
    EXPECT_TRUE(PathExists((home + "/file").c_str()));
    EXPECT_FALSE(IsDirectory((home + "/file").c_str()));
    EXPECT_FALSE(PathExists(nullptr));
}

TEST_F(FileSystemTest, CopyingReplacesTheDestinationButNeverTheSourceItself)
{
    std::string source = home + "/source";
    std::string destination = home + "/destination";
    std::ofstream(source) << "new content";
    // Longer than the source, so that leftover old bytes would show if the destination were not
    // cut short.
    std::ofstream(destination) << "old content that is longer";
    ::chmod(source.c_str(), 0750);

    EXPECT_TRUE(CopyFileReplacing(source.c_str(), destination.c_str()));
    EXPECT_EQ(ReadFile(destination), "new content");
    struct stat info{};
    ::stat(destination.c_str(), &info);
    // The copy takes over the permissions of the source as well as its content.
    EXPECT_EQ(info.st_mode & 0777, 0750u);

    ::symlink(source.c_str(), (home + "/alias").c_str());
    // The link leads back to the source, so writing to it would destroy the content being read;
    // the call has to refuse and leave the file intact.
    EXPECT_FALSE(CopyFileReplacing(source.c_str(), (home + "/alias").c_str()));
    EXPECT_EQ(ReadFile(source), "new content");
    EXPECT_FALSE(CopyFileReplacing((home + "/missing").c_str(), destination.c_str()));
    EXPECT_FALSE(CopyFileReplacing(home.c_str(), destination.c_str())) << "a folder is not copied as a file";
}

TEST_F(FileSystemTest, ListingSortsByteByByteAndTellsFoldersThroughLinks)
{
    for (const char* name : {"b.txt", "a b.txt", "B.txt", "a.txt"})
        std::ofstream(home + "/" + name) << "";
    CreateDirectoryTree((home + "/sub").c_str());
    ::symlink((home + "/sub").c_str(), (home + "/link").c_str());

    std::vector<CFolderEntry> entries;
    ASSERT_TRUE(ListFolder(home.c_str(), entries));
    std::vector<std::string> names;
    for (const CFolderEntry& entry : entries)
        names.push_back(entry.name + (entry.isFolder ? "/" : ""));
    // Names compare by byte value: capitals come before small letters, and a space (0x20) before a
    // dot (0x2E), so "a b.txt" precedes "a.txt". Folders are not grouped apart, and a link to a
    // folder counts as one.
    EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "B.txt", "Temp/", "a b.txt", "a.txt",
                                               "b.txt", "link/", "sub/"}));
    EXPECT_FALSE(ListFolder((home + "/missing").c_str(), entries));
    // A failed listing also clears the entries left from the one before.
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileSystemTest, TemporaryFilesAreNewAndEmpty)
{
    std::string first;
    std::string second;
    ASSERT_TRUE(CreateTempFile(GetTempFolder().c_str(), "zv", first));
    ASSERT_TRUE(CreateTempFile(GetTempFolder().c_str(), "zv", second));
    EXPECT_NE(first, second);
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(first.rfind(GetTempFolder() + "/zv", 0), 0u);
    EXPECT_EQ(first.substr(first.size() - 4), ".tmp");
    EXPECT_TRUE(PathExists(first.c_str()));
    EXPECT_EQ(ReadFile(first), "");
    EXPECT_FALSE(CreateTempFile((home + "/missing").c_str(), "zv", first));
}

TEST(ModuleTest, TheModuleOfThisCodeIsTheTestProgram)
{
    HMODULE module = GetCurrentModuleHandle();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetModuleHandleFromAddress(reinterpret_cast<const void*>(&ReadFile)), module);
    std::string path;
    ASSERT_TRUE(GetModuleFilePath(module, path));
    std::string host;
    // A null module stands for the program itself.
    ASSERT_TRUE(GetModuleFilePath(nullptr, host));
    EXPECT_EQ(path, host);
    EXPECT_EQ(path.substr(path.find_last_of('/') + 1), "PlatformTests");

    HMODULE library = GetModuleHandleFromAddress(reinterpret_cast<const void*>(&::getpid));
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(GetModuleFilePath(library, path));
    EXPECT_NE(path.find("libc"), std::string::npos) << path;

    // An address on the stack belongs to no loaded module.
    int local = 0;
    EXPECT_EQ(GetModuleHandleFromAddress(&local), nullptr);
    EXPECT_FALSE(GetModuleFilePath(reinterpret_cast<HMODULE>(std::uintptr_t{0x1000}), path));
}

} // namespace
} // namespace PlatformTests
