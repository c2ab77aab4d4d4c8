#include "Zorvik/System/RootPaths.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Zorvik::Core::CCharString;
using namespace Zorvik::System;

std::vector<std::string> Roots(const CRootPathList& list)
{
    std::vector<std::string> roots;
    for (int i = 0; i < list.GetCount(); ++i)
        roots.emplace_back(list.GetValueAt(i));
    return roots;
}

TEST(RootPaths, PiecesAreNormalisedAndEmptyOnesDropped)
{
    struct Row {
        const char* text;
        char separator;
        std::vector<std::string> roots;
    } rows[] = {
        {"/a/;;/c", ';', {"/a", "/c"}},
        {"\\data\\presets\\;x/./y", ';', {"/data/presets", "x/y"}},
        {"/a,/b;c", ',', {"/a", "/b;c"}},
        {";./;", ';', {}},
        {"", ';', {}},
    };
    for (const Row& row : rows) {
        CRootPathList list;
        AddRootPaths(list, row.text, row.separator);
        EXPECT_EQ(Roots(list), row.roots) << row.text;
        EXPECT_EQ(list.IsEmpty(), row.roots.empty()) << row.text;
    }
    CRootPathList list;
    AddRootPaths(list, nullptr, ';');
    AddRootPaths(list, "/one", ';');
    AddRootPaths(list, "/two", ';');
    EXPECT_EQ(Roots(list), (std::vector<std::string>{"/one", "/two"})) << "pieces are appended";
}

TEST(RootPaths, AnIndexOutsideTheListSelectsTheFirstRoot)
{
    CRootPathList list;
    EXPECT_EQ(GetRootPath(list, 0), nullptr);
    EXPECT_EQ(GetRootPath(list, -1), nullptr);
    AddRootPaths(list, "/a;/b", ';');
    EXPECT_STREQ(GetRootPath(list, 1), "/b");
    EXPECT_STREQ(GetRootPath(list, -1), "/a");
    EXPECT_STREQ(GetRootPath(list, 2), "/a");
}

TEST(RootPaths, AFileIsFoundByItsNameUnderTheFirstRootHoldingIt)
{
    Zorvik::Tests::TempFolder folder;
    std::filesystem::create_directories(folder.PathOf("r1/sub"));
    std::filesystem::create_directories(folder.PathOf("r2/deep/er"));
    folder.WriteFile("r2/deep/er/plug.so", "");
    folder.WriteFile("r1/other.so", "");
    CRootPathList list;
    AddRootPaths(list, (folder.PathOf("r1") + ";" + folder.PathOf("r2")).c_str(), ';');

    CCharString path("/old/place/plug.so");
    EXPECT_EQ(FindFileInRoots(list, path), 1);
    EXPECT_EQ(path.GetString(), folder.PathOf("r2/deep/er/plug.so"));

    path = "elsewhere/plug.so/";
    EXPECT_EQ(FindFileInRoots(list, path), 1) << "the last non-empty component is the name";

    path = "/gone/missing.so";
    EXPECT_EQ(FindFileInRoots(list, path), -1);
    EXPECT_STREQ(path.GetString(), "/gone/missing.so");
    path = "/";
    EXPECT_EQ(FindFileInRoots(list, path), -1) << "no name, no search";
    EXPECT_STREQ(path.GetString(), "/");
}

} // namespace
