#include "Zorvik/Containers/ValueVector.h"
#include "Zorvik/System/PathFunctions.h"

#include "OwnedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Zorvik::Core::CCharString;
using namespace Zorvik::System;
using SystemTests::TakeText;

std::string Changed(const char* path, void (*change)(CCharString&))
{
    CCharString text(path);
    change(text);
    return text.GetString();
}

TEST(PathFunctionsTest, NormalizePath)
{
    struct Row {
        const char* path;
        const char* expected;
        const char* shows;
    } rows[] = {
        {"a/b/../c", "a/c", "a .. cancels the component before it"},
        {"a\\.\\b\\", "a/b", "backslashes from stored data, . and the trailing separator go"},
        {"../a", "../a", "a .. with nothing to cancel stays"},
        {"a/../../b", "../b", "only one component is cancelled per .."},
        {"../../a/..", "../..", "a .. never cancels another .."},
        {"/x/../y", "/y", "an absolute path keeps its root"},
        {"/a/../../b", "/b", "nothing goes above the root"},
        {"/..", "/", "the parent of the root is the root"},
        {"//srv//share/", "/srv/share", "doubled separators collapse"},
        {"/", "/", "the root stays"},
        {"plain", "plain", "nothing to do"},
        {"/skins/knob.v2.png", "/skins/knob.v2.png", "dots inside names are no components"},
        {"./a/..b/c.", "a/..b/c.", "a leading . goes; names that begin or end with dots stay"},
        {"", "", "empty stays empty"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Changed(row.path, NormalizePath), row.expected) << row.shows;
}

// A path a project names that climbs above the root is refused, not read as the root's.
TEST(PathFunctionsTest, NormalizePathWithinRoot)
{
    struct Row {
        const char* path;
        bool within;
        const char* expected;
        const char* shows;
    } rows[] = {
        {"/a/b/../c", true, "/a/c", "normalised as NormalizePath does"},
        {"/a/../../b", false, "/a/../../b", "a .. above the root: refused, the path unchanged"},
        {"/../x.cxx", false, "/../x.cxx", "the parent of the root"},
        {"/a/../b/../..", false, "/a/../b/../..", "the last .. climbs above"},
        {"../../a", true, "../../a", "a relative path has no root to climb above"},
    };
    for (const Row& row : rows) {
        CCharString path(row.path);
        EXPECT_EQ(NormalizePathWithinRoot(path), row.within) << row.shows;
        EXPECT_STREQ(path.GetString(), row.expected) << row.shows;
    }
}

std::string Repeated(const char* part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Paths of tens of thousands of components resolve as short ones do, each ".." taking back one
// component (a resolver that looked back over every earlier one for each took seconds).
TEST(PathFunctionsTest, LongPathsResolveAsShortOnesDo)
{
    constexpr int kTimes = 20000;
    const std::string up = Repeated("../", kTimes);
    const std::string down = Repeated("a/", kTimes);
    struct Row {
        std::string path;
        bool within;
        std::string expected;
        const char* shows;
    } rows[] = {
        {"/" + up + "x.cxx", false, "/x.cxx", "the root's parents, many times over"},
        {"/" + down + up + "x.cxx", true, "/x.cxx", "each .. cancels one component, the last the first"},
        {"/" + down + up + "../x.cxx", false, "/x.cxx", "one more .. climbs above"},
        {"/" + Repeated("a/../", kTimes) + "x", true, "/x", "pairs that cancel each other"},
        {up + "x", true, up + "x", "a relative path keeps its parents"},
        {"/" + Repeated("./", kTimes) + "x//y", true, "/x/y", "dots and doubled separators go"},
    };
    for (const Row& row : rows) {
        CCharString path(row.path.c_str());
        EXPECT_EQ(NormalizePathWithinRoot(path), row.within) << row.shows;
        EXPECT_EQ(path.GetString(), row.within ? row.expected : row.path) << row.shows;
        EXPECT_EQ(Changed(row.path.c_str(), NormalizePath), row.expected) << row.shows;
    }
}

// A path longer than the file system takes names no file.
TEST(PathFunctionsTest, PathsLongerThanTheSystemTakesAreTooLong)
{
    EXPECT_FALSE(IsPathTooLong(nullptr));
    EXPECT_FALSE(IsPathTooLong(""));
    EXPECT_FALSE(IsPathTooLong(std::string(kMaxPathBytes, 'a').c_str()));
    EXPECT_TRUE(IsPathTooLong(std::string(kMaxPathBytes + 1, 'a').c_str()));
    EXPECT_TRUE(IsPathTooLong(Repeated("../", 20000).c_str()));
}

TEST(PathFunctionsTest, AbsoluteAndRelativePaths)
{
    EXPECT_TRUE(IsAbsolutePath("/x"));
    EXPECT_TRUE(IsAbsolutePath("/"));
    EXPECT_FALSE(IsAbsolutePath("x/y"));
    EXPECT_FALSE(IsAbsolutePath(""));
    EXPECT_FALSE(IsAbsolutePath(nullptr));

    struct Row {
        const char* path;
        const char* base;
        bool expected;
        const char* result;
        const char* shows;
    } absolute[] = {
        {"x.xml", "/data/./skins/", true, "/data/skins/x.xml", "the base is normalised and joined"},
        {"x.xml", "", true, "x.xml", "an empty base adds nothing"},
        {"/abs", "/data", false, "/abs", "an absolute path is left"},
    };
    for (const Row& row : absolute) {
        CCharString path(row.path);
        EXPECT_EQ(MakeAbsolutePath(path, row.base), row.expected) << row.shows;
        EXPECT_STREQ(path.GetString(), row.result) << row.shows;
    }

    Row relative[] = {
        {"/Data/Skins/x.xml", "/data/", true, "Skins/x.xml", "letter case is ignored, the path keeps its own"},
        {"\\Data\\Skins\\x.xml", "/data", true, "Skins/x.xml", "a base without final separator"},
        {"/Data/Skins/x.xml", "/Data/Skins/x.xml", false, "/Data/Skins/x.xml", "the base itself is not inside"},
        {"/Database/x", "/Data", false, "/Database/x", "a name that only begins like the base"},
        {"/Data/x/", "", false, "/Data/x", "an empty base fails, the path is still normalised"},
    };
    for (const Row& row : relative) {
        CCharString path(row.path);
        EXPECT_EQ(MakeRelativePath(path, row.base), row.expected) << row.shows;
        EXPECT_STREQ(path.GetString(), row.result) << row.shows;
    }
}

TEST(PathFunctionsTest, TakingPathsApart)
{
    struct Row {
        char* (*function)(const char*);
        const char* path;
        const char* expected;
        const char* shows;
    } rows[] = {
        {GetFileExtension, "/a.b/c", ".b/c", "the last full stop anywhere counts"},
        {GetFileExtension, "/a/c", "", "no full stop"},
        {GetFileName, "/x/name.txt", "name.txt", "after the last separator"},
        {GetFileName, "/x/folder/", "folder", "the component before a final separator"},
        {GetFileName, "name", "name", "no separator"},
        {GetFileNameWithoutExtension, "/x/.profile", "", "a name that begins with its only full stop"},
        {GetFileNameWithoutExtension, "/x/a.b.c", "a.b", "cut at the last full stop"},
        {GetFileNameWithoutExtension, "/x.d/name", "name", "a full stop in a folder does not count"},
        {GetPathWithoutExtension, "/x/a.b.c", "/x/a.b", "the path cut at its last full stop"},
        {GetPathWithoutExtension, "/x/a", "/x/a", "whole without full stop"},
        {GetFolderPath, "/x/y/file.txt", "/x/y/", "with the last separator"},
        {GetFolderPath, "file.txt", "", "no folder"},
        {GetFileName, nullptr, "", "null gives an empty text"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TakeText(row.function(row.path)), row.expected) << row.shows;
}

TEST(PathFunctionsTest, ChangingPathsInPlace)
{
    CCharString path("/x/name.txt");
    InsertBeforeExtension(path, " 2");
    EXPECT_STREQ(path.GetString(), "/x/name 2.txt");
    path = "noextension";
    InsertBeforeExtension(path, " 2");
    EXPECT_STREQ(path.GetString(), "noextension");

    path = "a\\b\\c/d";
    EXPECT_EQ(ConvertToForwardSlashes(path), 2);
    EXPECT_STREQ(path.GetString(), "a/b/c/d");

    struct Row {
        const char* path;
        const char* appended;
        const char* separated;
        const char* trimmed;
    } rows[] = {
        {"", "x", "", ""},
        {"/", "/x", "/", "/"},
        {"a", "a/x", "a/", "a"},
        {"a//", "a//x", "a//", "a"},
    };
    for (const Row& row : rows) {
        CCharString text(row.path);
        AppendPathComponent(text, "x");
        EXPECT_STREQ(text.GetString(), row.appended) << row.path;
        EXPECT_EQ(Changed(row.path, AppendPathSeparator), row.separated) << row.path;
        EXPECT_EQ(Changed(row.path, RemoveTrailingSeparators), row.trimmed) << row.path;
    }
}

TEST(PathFunctionsTest, ToParentFolder)
{
    struct Row {
        const char* path;
        const char* expected;
        const char* shows;
    } rows[] = {
        {"/a/b", "/a", "cut before the last separator"},
        {"/a", "/", "the root stays"},
        {"/", "/", "the root is its own parent"},
        {"a", "a/..", "one component"},
        {"../..", "../../..", "a path that ends with .."},
        {"", "..", "empty"},
        {"a\\b\\", "a", "normalised first"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Changed(row.path, ToParentFolder), row.expected) << row.shows;
}

} // namespace
