/*
 * Checks the functions that create, remove, copy and search files and folders, the two directory
 * walkers, and the conversion of paths to and from a list of root folders. The fixture takes a
 * home folder from a headless driver, and the helpers At, Write and Read turn relative names into
 * paths below it. Tests build a small tree there, call the function and look at the disk or at the
 * returned path. Symbolic links that point back up the tree check that recursion ends.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Containers/ValueVector.h"
#include "Zorvik/System/CDirectoryWalker.h"
#include "Zorvik/System/CSortedDirectoryWalker.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using Platform::Headless::CHeadlessDriver;
using Zorvik::Core::CCharString;
using namespace Zorvik::System;

class FileFunctionsTest : public ::testing::Test {
protected:
    // Must stay above the home path, whose initializer asks the driver; members are initialized in
    // the order of their declaration.
    CHeadlessDriver driver;
    std::string home = driver.GetHomeFolder();

    std::string At(const std::string& relative) const
    {
        return home + "/" + relative;
    }

    // Replaces the content of an existing file but makes no folders, so a test creates the parent
    // folder first.
    void Write(const std::string& relative, const std::string& content = "") const
    {
        std::ofstream(At(relative)) << content;
    }

    std::string Read(const std::string& relative) const
    {
        std::ifstream file(At(relative));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// A template so that both walkers can be run through the same loop. MoveToBegin opens the walk, as
// a new walker stands at its end; a slash is added to the names of folders to tell them from
// files.
template <typename TWalker>
std::vector<std::string> Walk(TWalker& walker)
{
    std::vector<std::string> names;
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext())
        names.push_back(std::string(walker.GetValue()) + (walker.IsFolder() ? "/" : ""));
    return names;
}

TEST_F(FileFunctionsTest, CreatingFolders)
{
    Write("file");
    EXPECT_TRUE(CreateFolder(At("a/b").c_str())) << "missing levels are made";
    EXPECT_TRUE(CreateFolder(At("a/b").c_str())) << "an existing folder is success";
    EXPECT_FALSE(CreateFolder(At("file").c_str())) << "a file in the way is no folder";
    EXPECT_FALSE(IsFolder(At("file").c_str()));
    EXPECT_FALSE(IsFolder(nullptr));

    EXPECT_TRUE(CreateFolders(At("c/d/e/").c_str()));
    EXPECT_TRUE(IsFolder(At("c/d/e").c_str()));
    EXPECT_FALSE(CreateFolders(At("file/x").c_str()));
    EXPECT_FALSE(CreateFolders(""));
    EXPECT_TRUE(FileExists(At("file").c_str()));
    EXPECT_TRUE(RemoveFile(At("file").c_str()));
    EXPECT_FALSE(FileExists(At("file").c_str()));
    EXPECT_FALSE(RemoveFile(At("file").c_str()));
}

TEST_F(FileFunctionsTest, WalkersListEveryEntryInTheirOrder)
{
    CreateFolder(At("w/sub").c_str());
    for (const char* name : {"ab.txt", "a.txt", "a b.txt", "Preset 2.preset", "Preset.preset", "Preset2.preset"})
        Write(std::string("w/") + name);

    CDirectoryWalker plain(At("w").c_str());
    EXPECT_TRUE(plain.IsAtEnd()) << "created closed";
    // Names are ordered by byte value: a space comes before a dot and a dot before a digit, so
    // "Preset 2.preset" precedes "Preset.preset", and capitals come before small letters.
    EXPECT_EQ(Walk(plain), (std::vector<std::string>{"./", "../", "Preset 2.preset", "Preset.preset",
                                                     "Preset2.preset", "a b.txt", "a.txt", "ab.txt", "sub/"}));

    CSortedDirectoryWalker byStem(At("w").c_str(), 1);
    // Here names compare without their extension, so "Preset" comes ahead of "Preset 2", which it
    // begins, and "a" ahead of "a b".
    EXPECT_EQ(Walk(byStem), (std::vector<std::string>{"./", "../", "Preset.preset", "Preset 2.preset",
                                                      "Preset2.preset", "a.txt", "a b.txt", "ab.txt", "sub/"}));
    CSortedDirectoryWalker byName(At("w").c_str(), 0);
    EXPECT_EQ(Walk(byName), Walk(plain));

    CDirectoryWalker missing(At("none").c_str());
    EXPECT_TRUE(Walk(missing).empty());
}

TEST_F(FileFunctionsTest, CopyingFolders)
{
    CreateFolder(At("src/inner").c_str());
    Write("src/one.txt", "1");
    Write("src/inner/two.txt", "2");
    ::symlink(At("src").c_str(), At("src/inner/loop").c_str());

    // The source holds a link to itself at inner/loop, so a copy that followed it each time would
    // never end.
    EXPECT_TRUE(CopyFolder(At("src").c_str(), At("dst").c_str()));
    EXPECT_EQ(Read("dst/one.txt"), "1");
    EXPECT_EQ(Read("dst/inner/two.txt"), "2");
    EXPECT_FALSE(FileExists(At("dst/inner/loop/one.txt").c_str())) << "a link back into the tree is not followed again";

    EXPECT_TRUE(CopyFolder(At("src").c_str(), At("src/inner/copy").c_str())) << "a copy into its own source ends";
    // The files are copied, but the copy does not hold itself again, as the next check shows.
    EXPECT_EQ(Read("src/inner/copy/inner/two.txt"), "2");
    EXPECT_FALSE(FileExists(At("src/inner/copy/inner/copy").c_str()));

    EXPECT_FALSE(CopyFolder(At("src/one.txt").c_str(), At("x").c_str())) << "the source must be a folder";
    Write("blocker");
    EXPECT_FALSE(CopyFolder(At("src").c_str(), At("blocker").c_str())) << "the destination must become a folder";
}

TEST_F(FileFunctionsTest, FindingFiles)
{
    CreateFolder(At("tree/a/target").c_str());
    CreateFolder(At("tree/b").c_str());
    // The walk meets a folder called target in tree/a and the file in tree/b, and only the file
    // may be found. The link at tree/a/up leads back to the top.
    Write("tree/b/target", "b");
    Write("tree/c", "");
    ::symlink(At("tree").c_str(), At("tree/a/up").c_str());

    char* found = nullptr;
    EXPECT_TRUE(FindFile(At("tree").c_str(), "target", found));
    // The found path is an array that the caller has to free. This owner keeps the first one alive
    // while the failing search below sets the plain pointer to null.
    std::unique_ptr<char[]> owned(found);
    EXPECT_STREQ(found, At("tree/b/target").c_str()) << "a folder of that name does not count";

    EXPECT_FALSE(FindFile(At("tree").c_str(), "TARGET", found)) << "names compare byte for byte";
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(FindFile(At("none").c_str(), "target", found));
}

TEST_F(FileFunctionsTest, RootListsFindWhereAPathBelongs)
{
    CreateFolder(At("factory").c_str());
    CreateFolder(At("user").c_str());
    Write("user/p.preset");
    // The list stores bare pointers into these two strings, so they are named variables that live
    // as long as the list.
    std::string factory = At("factory");
    std::string user = At("user");
    Zorvik::Containers::ValueVector<const char*> roots(2);
    roots.SetValueAt(0, factory.c_str());
    roots.SetValueAt(1, user.c_str());

    CCharString path(At("user/sub/p.preset").c_str());
    // The result is the index of the matching root, and the path is cut in place to the part below
    // it; -1 means that no root matches.
    EXPECT_EQ(MakePathRelativeToRoots(roots, path), 1);
    EXPECT_STREQ(path.GetString(), "sub/p.preset");
    path = "/elsewhere/p.preset";
    EXPECT_EQ(MakePathRelativeToRoots(roots, path), -1);

    struct Row {
        bool mustExist;
        int preferred;
        // In the last row 5 is outside the two roots, so the search starts at index 0. As the file
        // need not exist, factory wins although p.preset was written only under user.
        int expectedIndex;
        std::string expectedPath;
        const char* shows;
    } rows[] = {
        {true, 0, 1, At("user/p.preset"), "the preferred root lacks the file, the next has it"},
        {false, 1, 1, At("user/p.preset"), "the preferred root first"},
        {false, 5, 0, At("factory/p.preset"), "an invalid preference tries the roots in order"},
    };
    for (const Row& row : rows) {
        // Made afresh for each row, because a successful call replaces the relative path with the
        // absolute one.
        CCharString relative("p.preset");
        EXPECT_EQ(MakePathAbsoluteFromRoots(roots, relative, row.mustExist, row.preferred), row.expectedIndex)
            << row.shows;
        EXPECT_EQ(relative.GetString(), row.expectedPath) << row.shows;
    }
    CCharString missing("none.preset");
    EXPECT_EQ(MakePathAbsoluteFromRoots(roots, missing, true, 0), -1);
    // A failed search leaves the path as it was, so the caller can still use the relative name.
    EXPECT_STREQ(missing.GetString(), "none.preset");
    CCharString absolute("/abs");
    // An absolute path is refused even when the file need not exist, instead of being joined to a
    // root.
    EXPECT_EQ(MakePathAbsoluteFromRoots(roots, absolute, false, 0), -1);
}

} // namespace
