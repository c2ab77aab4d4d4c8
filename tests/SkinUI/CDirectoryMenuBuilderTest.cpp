#include "Zorvik/SkinEngine/UI/CDirectoryMenuBuilder.h"

#include "NotificationCounter.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/MenuText.h"
#include "TempFolder.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/CPopupMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Zorvik::AppEngine::CDirectoryMenuBuilder;

// Two roots holding the same relative path "a.wav". The first also holds b.WAV, .hidden, noext,
// a sub-folder "sub" with x.wav, and "loop", a link back to itself.
class DirectoryMenuBuilder : public ::testing::Test {
protected:
    DirectoryMenuBuilder()
    {
        for (const char* file : {"one/a.wav", "one/b.WAV", "one/.hidden", "one/noext", "one/sub/x.wav", "two/a.wav"})
            Write(file);
        std::filesystem::create_directory_symlink(Root("one"), Root("one") + "/loop");
        selection.GetWritableInfo().SetMin(-1.0);
        selection.GetWritableInfo().SetMax(-1.0);
        selection.SetValue(-1.0);
        rootIndex.GetWritableInfo().SetMin(-1.0);
        rootIndex.GetWritableInfo().SetMax(10.0);
    }

    std::string Root(const char* name) const { return folder.PathOf(name); }
    void Write(const std::string& file) const
    {
        std::filesystem::create_directories(std::filesystem::path(folder.PathOf(file)).parent_path());
        folder.WriteFile(file, "");
    }
    // A builder over both roots, as folders and as roots.
    void Read(CDirectoryMenuBuilder& builder, const char* fileTypes) const
    {
        Zorvik::Containers::CNamedAttributes attributes;
        const std::string folders = Root("one") + ";" + Root("two");
        attributes.SetAttribute("directories", (folders + ";").c_str());
        attributes.SetAttribute("root_path", folders.c_str());
        if (fileTypes != nullptr)
            attributes.SetAttribute("file_types", fileTypes);
        builder.ReadAttributes(attributes);
    }
    // The entries as "path@root", in order.
    static std::string Entries(const CDirectoryMenuBuilder& builder)
    {
        std::string text;
        for (const CDirectoryMenuBuilder::CFileEntry& entry : builder.GetEntries())
            text += (text.empty() ? "" : " ") + std::string(entry.path.GetString()) + "@" +
                    std::to_string(entry.rootIndex);
        return text;
    }
    // A builder connected to all four model objects, listed once.
    void Connect(CDirectoryMenuBuilder& builder)
    {
        Read(builder, "*.wav");
        builder.SetFilePathString(&path);
        builder.SetFileNameString(&name);
        builder.SetRootIndexParam(&rootIndex);
        builder.SetSelectionParam(&selection);
        builder.Refresh();
    }
    std::string Shown() { return DescribeMenu(menu.GetSystemObject()); }

    Platform::Headless::CHeadlessDriver driver;
    Zorvik::Tests::TempFolder folder;
    Zorvik::GUI::CPopupMenu menu;
    Zorvik::DataModel::Objects::CCaptureString path;
    Zorvik::DataModel::Objects::CCaptureString name;
    Zorvik::DataModel::Objects::CCaptureParam rootIndex;
    Zorvik::DataModel::Objects::CCaptureParam selection;
};

// Sub-folders come first with all they hold, files by name; the link back is not entered again,
// a name that is only an extension is no file, and the patterns compare exactly.
TEST_F(DirectoryMenuBuilder, FileTypesChooseTheEntriesListedDepthFirst)
{
    struct Row {
        const char* fileTypes;
        const char* entries;
    } rows[] = {
        {"*.wav", "sub/x.wav@0 a.wav@0 a.wav@1"},
        {"*.WAV;*.wav", "sub/x.wav@0 a.wav@0 b.WAV@0 a.wav@1"},
        {"*.wav;;", "sub/x.wav@0 a.wav@0 noext@0 a.wav@1"},
        {"*.aif;*.*;*.wav", "sub/x.wav@0 a.wav@0 b.WAV@0 noext@0 a.wav@1"},
        {nullptr, "sub/x.wav@0 a.wav@0 b.WAV@0 noext@0 a.wav@1"},
        {"*.mid", ""},
    };
    for (const Row& row : rows) {
        menu.Clear(true);
        CDirectoryMenuBuilder builder(menu);
        Read(builder, row.fileTypes);
        builder.Refresh();
        EXPECT_EQ(Entries(builder), row.entries) << (row.fileTypes != nullptr ? row.fileTypes : "none");
    }
    EXPECT_EQ(Shown(), "sub[]") << "a sub-folder stays when nothing in it is listed";
}

TEST_F(DirectoryMenuBuilder, TheMenuShowsFoldersAsSubMenusAndFilesByName)
{
    CDirectoryMenuBuilder builder(menu);
    Read(builder, "*.wav;*.WAV");
    builder.Refresh();
    EXPECT_EQ(Shown(), "sub[x] a b a");
}

// Nested links and deep trees end: a folder 33 levels down is not listed.
TEST_F(DirectoryMenuBuilder, TheScanEndsInDeepTrees)
{
    std::string deep = "deep";
    for (int level = 1; level <= 33; ++level) {
        deep += "/d";
        Write(deep + "/level" + std::to_string(level) + ".wav");
    }
    Zorvik::Containers::CNamedAttributes attributes;
    attributes.SetAttribute("directories", Root("deep").c_str());
    CDirectoryMenuBuilder builder(menu);
    builder.ReadAttributes(attributes);
    builder.Refresh();
    ASSERT_EQ(builder.GetEntries().size(), 32u);
    EXPECT_STREQ(builder.GetEntries().front().name.GetString(), "level32");
}

// The path string finds its entry in the root the root index names, else the first of that
// path; a change of the selection parameter writes the entry back and tells the menu's listeners.
TEST_F(DirectoryMenuBuilder, TheModelObjectsAndTheSelectionFollowEachOther)
{
    CDirectoryMenuBuilder builder(menu);
    Connect(builder);
    EXPECT_EQ(selection.GetInfo().GetMax(), 2.0);
    struct Row {
        double root;
        int entry;
    } rows[] = {{1.0, 2}, {0.0, 1}, {7.0, 1}};
    for (const Row& row : rows) {
        path.SetValue("");
        rootIndex.SetValue(row.root);
        path.SetValue("a.wav");
        EXPECT_EQ(builder.GetCurrentIndex(), row.entry) << row.root;
    }
    EXPECT_EQ(Shown(), "sub[x] a* a");

    CNotificationCounter chosen;
    menu.GetChangedEvent()->AddListener(&chosen);
    selection.SetValue(0.0);
    EXPECT_STREQ(path.GetValue(), "sub/x.wav");
    EXPECT_STREQ(name.GetValue(), "x");
    EXPECT_EQ(rootIndex.GetValue(), 0.0);
    EXPECT_EQ(chosen.count, 1);
    EXPECT_EQ(Shown(), "sub[x*] a a");

    selection.SetValue(-1.0);
    EXPECT_STREQ(path.GetValue(), "sub/x.wav") << "no entry changes nothing";
    EXPECT_EQ(chosen.count, 1);
    menu.GetChangedEvent()->RemoveListener(&chosen);

    builder.Select(2);
    EXPECT_EQ(selection.GetValue(), 2.0);
    EXPECT_EQ(rootIndex.GetValue(), 1.0);
    EXPECT_STREQ(path.GetValue(), "a.wav");
}

// Refresh keeps what it finds again and writes nothing; files added before it move it, and its
// new index is written; with the file gone the model stays as it was and nothing is checked.
TEST_F(DirectoryMenuBuilder, RefreshSelectsThePathShownSoFar)
{
    CDirectoryMenuBuilder builder(menu);
    Connect(builder);
    builder.Select(0);
    CNotificationCounter written;
    path.GetValueChangedEvent()->AddListener(&written);
    selection.GetValueChangedEvent()->AddListener(&written);

    builder.Refresh();
    EXPECT_EQ(written.count, 0);
    EXPECT_EQ(Shown(), "sub[x*] a a");

    Write("one/sub/w.wav");
    builder.Refresh();
    EXPECT_EQ(selection.GetValue(), 1.0);
    EXPECT_EQ(Shown(), "sub[w x*] a a");

    std::filesystem::remove(Root("one") + "/sub/x.wav");
    written.count = 0;
    builder.Refresh();
    EXPECT_EQ(written.count, 0);
    EXPECT_STREQ(path.GetValue(), "sub/x.wav");
    EXPECT_STREQ(name.GetValue(), "x");
    EXPECT_EQ(Shown(), "sub[w] a a");
    path.GetValueChangedEvent()->RemoveListener(&written);
    selection.GetValueChangedEvent()->RemoveListener(&written);
}

// Equal settings give equal keys: pieces normalised, empty ones dropped, a pattern for every
// file ending the types.
TEST_F(DirectoryMenuBuilder, TheCacheKeyReadsTheSettings)
{
    Zorvik::Containers::CNamedAttributes attributes;
    attributes.SetAttribute("directories", "/a/./b;;/c\\d/");
    attributes.SetAttribute("file_types", "*.wav;*.*;*.aif");
    attributes.SetAttribute("root_path", "/a;/c/../e");
    EXPECT_STREQ(CDirectoryMenuBuilder::BuildCacheKey(attributes).GetString(),
                 "directories=[/a/b/c/d]-filetypes=[]-root_path=[/a/e]");
    attributes.SetAttribute("file_types", "*.wav;;.aif");
    EXPECT_STREQ(CDirectoryMenuBuilder::BuildCacheKey(attributes).GetString(),
                 "directories=[/a/b/c/d]-filetypes=[.wav.aif]-root_path=[/a/e]");
}

// Folders that cannot be listed (a file, a folder that is not there) give no items.
TEST_F(DirectoryMenuBuilder, FoldersThatCannotBeListedGiveNoItems)
{
    Zorvik::Containers::CNamedAttributes attributes;
    attributes.SetAttribute("directories", (Root("one") + "/noext;" + Root("none")).c_str());
    CDirectoryMenuBuilder builder(menu);
    builder.ReadAttributes(attributes);
    builder.Refresh();
    EXPECT_TRUE(builder.GetEntries().empty());
    EXPECT_EQ(Shown(), "");
}

} // namespace
