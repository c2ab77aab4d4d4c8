/*
 * Checks how preset files in the factory and user folders are listed, numbered, loaded and saved.
 * Factory presets take the first indexes and user presets follow in the same numbering, which the
 * banks, the program changes and the next and previous steps all use. Tests of the listing write
 * their files before they build the fixture, so that its first scan finds them. The rest covers
 * files that must be refused, the default preset with its fallbacks, and saving through links,
 * with attention to what stays unchanged after a failure.
 */
#include "Audio/Plugin/InternalsFixture.h"
#include "RunTestBounded.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/System/ErrorOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

// A preset that sets the "Gain" parameter.
std::string WritePresetFile(const TempFolder& folder, const std::string& name, double gain)
{
    // Lets a name carry folders of its own, such as "user/Sub1/x.preset".
    std::filesystem::create_directories(std::filesystem::path(folder.PathOf(name)).parent_path());
    // Only p1 is stored, with the six decimals of std::to_string: 0.5 becomes "0.500000".
    return folder.WriteFile(name, "<Preset version=\"4\"><inputParams count=\"3\" p1=\"" + std::to_string(gain) +
                                      "\"/></Preset>");
}

std::vector<std::string> PresetNames(const Zorvik::Containers::IConstVector<IPreset>& presets)
{
    // Keeps the order of the list, so comparing the result checks the sorting too.
    std::vector<std::string> names;
    for (int i = 0; i < presets.GetCount(); ++i)
        names.emplace_back(presets.GetAt(i)->GetName());
    return names;
}

} // namespace

TEST(PresetsManager, BanksFollowTheTopLevelUserFolders)
{
    TempFolder folder;
    WritePresetFile(folder, "factory/B.preset", 0.2);
    WritePresetFile(folder, "factory/A.preset", 0.1);
    WritePresetFile(folder, "user/Sub1/x.preset", 0.3);
    WritePresetFile(folder, "user/Sub2/y.preset", 0.4);
    WritePresetFile(folder, "user/z.preset", 0.5);
    // The extension is matched with its case, so this file is in none of the lists below.
    WritePresetFile(folder, "user/Notes.PRESET", 0.9);
    CInternalsFixture f(folder);

    EXPECT_EQ((std::vector<std::string>{"A", "B"}), PresetNames(f.internals->GetFactoryPresets()));
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), PresetNames(f.internals->GetUserPresets()));
    // A and B take the indexes 0 and 1, then x, y and z take 2, 3 and 4. Each top-level user
    // folder starts a bank, and the presets lying directly in the user folder form the last one.
    EXPECT_EQ((std::vector<int>{2, 3, 4}), f.internals->GetBankStarts());
    EXPECT_EQ(2, f.internals->GetUserPresetsTree().GetSubFoldersCount());

    // Bank 0 is the factory bank, which has no entry in the starts. Bank 3 therefore uses the
    // third start, 4, and program 0 in it is z.
    f.internals->SelectPresetByProgramChange(3, 0);
    EXPECT_EQ(4, f.internals->GetCurrentPresetIndex());
    EXPECT_STREQ("z", f.internals->GetProgramName());
    EXPECT_DOUBLE_EQ(0.5, f.Param(1).GetValue());

    // A program change without a bank select stays in the bank of the current preset.
    f.internals->LoadPresetByIndex(3);
    // Index 3 is y, the first preset of bank 2, so program 0 of that bank selects it again.
    EXPECT_EQ(2, f.internals->GetProgramBank());
    f.internals->SelectPresetByProgramChange(f.internals->GetProgramBank(), 0);
    EXPECT_STREQ("y", f.internals->GetProgramName());
    f.internals->SelectPresetByProgramChange(5, 0);
    EXPECT_STREQ("y", f.internals->GetProgramName()) << "a bank past the last selects nothing";
}

TEST(PresetsManager, SortsByNameBeforeTheExtensionAndFoldersFirst)
{
    TempFolder folder;
    WritePresetFile(folder, "user/Bass 2.preset", 0.1);
    WritePresetFile(folder, "user/Bass.preset", 0.1);
    WritePresetFile(folder, "user/alpha/a.preset", 0.1);
    WritePresetFile(folder, "user/Zeta/b.preset", 0.1);
    CInternalsFixture f(folder);
    // Compared as whole file names, "Bass 2.preset" would come first, because a space sorts before
    // a dot. The preset b leads because its folder Zeta sorts before alpha: capitals come before
    // small letters.
    EXPECT_EQ((std::vector<std::string>{"b", "a", "Bass", "Bass 2"}), PresetNames(f.internals->GetUserPresets()));
}

TEST(PresetsManager, NextAndPreviousWrapAround)
{
    TempFolder folder;
    WritePresetFile(folder, "factory/A.preset", 0.1);
    WritePresetFile(folder, "factory/B.preset", 0.2);
    WritePresetFile(folder, "user/C.preset", 0.3);
    CInternalsFixture f(folder);
    f.internals->LoadPresetByIndex(2);
    // Index 2 is the last of three, so the next one is 0; stepping back from 0 returns to 2. The
    // wrap crosses between the user and the factory presets.
    f.internals->LoadNextPreset();
    EXPECT_EQ(0, f.internals->GetCurrentPresetIndex());
    f.internals->LoadPreviousPreset();
    EXPECT_EQ(2, f.internals->GetCurrentPresetIndex());
    EXPECT_STREQ("C", f.internals->GetProgramName());
}

TEST(PresetsManager, WithoutPresetsNothingIsNamedAfterAPreset)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    // With an empty list there is no index to wrap to, so the call has to leave the instance
    // without a current preset.
    f.internals->LoadNextPreset();
    EXPECT_EQ(-1, f.internals->GetCurrentPresetIndex());
    EXPECT_STREQ("Default Settings", f.internals->GetProgramName());
}

TEST(PresetsManager, SavingNamesTheCurrentPresetOnlyWhenTheFileIsThere)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.Param(1).SetValue(2.0);
    const std::string inside = folder.PathOf("user") + "/Mine.preset";
    ASSERT_TRUE(f.internals->SavePreset(inside.c_str(), nullptr));
    EXPECT_STREQ("Mine", f.internals->GetProgramName());
    // The saved file is already in the list without an explicit rescan, and as the only preset it
    // has index 0.
    EXPECT_EQ(0, f.internals->GetCurrentPresetIndex());

    const std::string outside = folder.PathOf("elsewhere.preset");
    ASSERT_TRUE(f.internals->SavePreset(outside.c_str(), nullptr));
    // A file outside both presets folders has no index, yet it still gives the program its name
    // and is the current path.
    EXPECT_EQ(-1, f.internals->GetCurrentPresetIndex());
    EXPECT_STREQ("elsewhere", f.internals->GetProgramName());

    const std::string before = Zorvik::Tests::ReadFile(outside);
    // The parent folders do not exist, so the file cannot be created. Name, path and the file
    // saved before must all survive the failure.
    const std::string impossible = folder.PathOf("missing/folder/Lost.preset");
    EXPECT_FALSE(f.internals->SavePreset(impossible.c_str(), nullptr));
    EXPECT_STREQ("elsewhere", f.internals->GetProgramName());
    EXPECT_EQ(outside, f.internals->GetCurrentPresetFilePath());
    EXPECT_EQ(before, Zorvik::Tests::ReadFile(outside));

    // Moves the value away from the saved 2.0, so that only the file can bring it back.
    f.Param(1).SetValue(3.0);
    ASSERT_TRUE(f.internals->LoadPreset(inside.c_str(), nullptr));
    EXPECT_EQ(2.0, f.Param(1).GetValue());
}

// Links that make the presets folders a loop (links to ".", a link to the parent): each folder
// is listed once, whatever links lead to it, and the scan ends at once (two links to "." made
// 2^40 folders of it, up to the kernel's limit of links).
TEST(PresetsManager, LinksIntoLoopsListEachFolderOnce)
{
    // Stands before any folder is made, since a scan that never ended would hang the run; a true
    // answer ends the test here.
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    TempFolder folder;
    WritePresetFile(folder, "factory/A.preset", 0.1);
    WritePresetFile(folder, "factory/Sub/B.preset", 0.2);
    WritePresetFile(folder, "user/Bank/C.preset", 0.3);
    WritePresetFile(folder, "user/D.preset", 0.4);
    for (const char* presets : {"factory", "user"}) {
        // A relative target is resolved from the folder the link is in, so "a" and "b" both lead
        // back to the presets folder itself.
        std::filesystem::create_directory_symlink(".", folder.PathOf(presets) + "/a");
        std::filesystem::create_directory_symlink(".", folder.PathOf(presets) + "/b");
    }
    // From inside Sub this leads up to the factory folder, a loop over two levels.
    std::filesystem::create_directory_symlink("..", folder.PathOf("factory/Sub/up"));
    std::filesystem::create_directory_symlink("..", folder.PathOf("user/Bank/up"));
    CInternalsFixture f(folder);
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), PresetNames(f.internals->GetFactoryPresets()));
    EXPECT_EQ((std::vector<std::string>{"C", "D"}), PresetNames(f.internals->GetUserPresets()));
    // B and A have the indexes 0 and 1, C in Bank has 2 and the loose D has 3.
    EXPECT_EQ((std::vector<int>{2, 3}), f.internals->GetBankStarts());
    EXPECT_EQ(1, f.internals->GetUserPresetsTree().GetSubFoldersCount()) << "no bank for a link";

    // A second scan must follow the same rule and not add the folders again.
    f.internals->RescanUserPresets();
    EXPECT_EQ((std::vector<std::string>{"C", "D"}), PresetNames(f.internals->GetUserPresets()));
}

namespace {

// Guards g_told, both where lines are added and where the test compares them.
std::mutex g_toldLock;
// The recorder is a plain function with no object to write to, so the lines are collected here.
std::vector<std::string> g_told;

// The line, and the file it speaks of after it.
void RecordTold(const char* line, int, const char* subject)
{
    // The line and its subject are copied into a string, so nothing depends on the pointers after
    // the call. A null subject is recorded as "(no file)".
    const std::lock_guard<std::mutex> lock(g_toldLock);
    g_told.emplace_back(std::string(line) + " | " + (subject != nullptr ? subject : "(no file)"));
}

} // namespace

// A Default.preset that would never end (a FIFO), that is far larger than a preset (a sparse
// file of 2 GiB) or that holds no preset is not read: the plug-in starts with its defaults at
// once and says which file it left and why; a preset loaded by hand is refused the same way.
TEST(PresetsManager, APresetFileThatIsNoPresetIsRefusedWithItsName)
{
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    // In each row, make creates the file at the given path, and told is the reason expected right
    // after that path in the message.
    const struct {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> make;
        std::string told;
    } rows[] = {
        {"a FIFO as the user's default", "user/Default.preset",
         [](const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); }, ": not a regular file"},
        {"a FIFO as the factory default", "factory/Default.preset",
         [](const std::string& path) { ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600)); }, ": not a regular file"},
        {"a sparse file of 2 GiB", "user/Default.preset",
         [](const std::string& path) {
             // The temporary stream is closed at the end of this statement, so the file is
             // complete before it is resized. Growing it to 2147483648 bytes writes no data, and
             // the wide type keeps the shift from overflowing an int.
             std::ofstream(path) << "<Preset/>";
             std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
         },
         ": file larger than " + std::to_string(Zorvik::Serialization::CXmlDataObject::kMaxFileBytes) + " bytes"},
        {"XML whose root is no preset", "user/Default.preset",
         [](const std::string& path) { std::ofstream(path) << "<?xml version=\"1.0\"?>\n<Settings/>\n"; },
         ": not a preset (its root is <Settings>)"},
        {"XML with no element", "factory/Default.preset",
         [](const std::string& path) { std::ofstream(path) << "<!-- Preset -->\n"; }, ": not a preset (no element in it)"},
        {"a preset cut short", "user/Default.preset",
         [](const std::string& path) { std::ofstream(path) << "<Preset>\n<Values>\n"; },
         ": not a preset (no well-formed XML: line 2)"},
        {"an empty file", "user/Default.preset", [](const std::string& path) { std::ofstream{path}; },
         ": not a preset (the file is empty)"},
    };
    // Stays set for all the rows and is taken out after the loop, so that later tests do not
    // record into the list.
    Zorvik::System::SetErrorLineRecorder(&RecordTold);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        std::filesystem::create_directories(folder.PathOf("user"));
        std::filesystem::create_directories(folder.PathOf("factory"));
        const std::string path = folder.PathOf(row.file);
        row.make(path);
        // Emptied before the instance is built, so a message given during construction would count
        // as well and fail the comparison.
        g_told.clear();
        CInternalsFixture f(folder);
        // Differs from the default 1.0, so the check below shows that the defaults were really
        // applied.
        f.Param(1).SetValue(3.0);
        f.internals->LoadDefaultPreset();
        EXPECT_EQ(1.0, f.Param(1).GetValue()) << "the defaults";
        EXPECT_FALSE(f.internals->LoadPreset(path.c_str(), nullptr));
        EXPECT_STREQ("", f.internals->GetCurrentPresetFilePath());
        const std::lock_guard<std::mutex> lock(g_toldLock);
        // Two equal lines are expected, one from LoadDefaultPreset and one from LoadPreset. For a
        // FIFO each reads "Preset <path>: not a regular file | <path>".
        EXPECT_EQ(std::vector<std::string>(2, "Preset " + path + row.told + " | " + path), g_told);
    }
    Zorvik::System::SetErrorLineRecorder(nullptr);
}

TEST(PresetsManager, ABadPresetFileChangesNothing)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.Param(1).SetValue(2.0);
    // An unfinished tag, a wrong root element and text that is no XML. Unlike loading the
    // defaults, a refused LoadPreset does not reset the values, so 2.0 stays.
    for (const std::string& text : {std::string("<Preset"), std::string("<Other/>"), std::string("plain")}) {
        const std::string path = folder.WriteFile("user/Bad.preset", text);
        EXPECT_FALSE(f.internals->LoadPreset(path.c_str(), nullptr)) << text;
        EXPECT_EQ(2.0, f.Param(1).GetValue());
        EXPECT_STREQ("", f.internals->GetCurrentPresetFilePath());
    }
}

TEST(PresetsManager, TheUserDefaultPresetComesBeforeTheFactoryOne)
{
    TempFolder folder;
    WritePresetFile(folder, "factory/Default.preset", 0.1);
    CInternalsFixture f(folder);
    // There is no user default yet, so the factory file is the one that is read.
    f.internals->LoadDefaultPreset();
    EXPECT_DOUBLE_EQ(0.1, f.Param(1).GetValue());

    f.Param(1).SetValue(0.7);
    // Writes the user's file and leaves the factory one alone, which the last step relies on.
    ASSERT_TRUE(f.internals->SaveDefaultPreset());
    // Set to a value that neither file holds, so a load that did nothing would be noticed.
    f.Param(1).SetValue(3.0);
    f.internals->LoadDefaultPreset();
    EXPECT_DOUBLE_EQ(0.7, f.Param(1).GetValue());

    // Removes only the user's file, so the next load falls back to the factory value 0.1.
    f.internals->DeleteDefaultPreset();
    f.internals->LoadDefaultPreset();
    EXPECT_DOUBLE_EQ(0.1, f.Param(1).GetValue());
}

TEST(PresetsManager, LoadingTheDefaultsWithoutADefaultPresetResetsTheValues)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    f.Param(1).SetValue(3.0);
    f.internals->GetInputStringFactories().GetFactory(0).SetValue("changed");
    // With no default file in either folder, every value returns to its built-in default and the
    // program gets the name for that state.
    f.internals->LoadDefaultPreset();
    EXPECT_EQ(1.0, f.Param(1).GetValue());
    const std::unique_ptr<char[]> text(f.internals->GetInputStringFactories().GetFactory(0).CreateValue());
    EXPECT_STREQ("default text", text.get());
    EXPECT_STREQ("Default Settings", f.internals->GetProgramName());
}

namespace {

// Internals whose state reader refuses once told to: a preset file that parses but whose state
// cannot be read.
class CRefusingInternals : public CAudioPluginInternalsBase {
public:
    using CAudioPluginInternalsBase::CAudioPluginInternalsBase;
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        // The refusal comes before the base class reads anything, so no value is half applied.
        return !refuse && CAudioPluginInternalsBase::DeSerializeFrom(stream);
    }
    // Starts false, so that the good preset can be loaded first.
    bool refuse = false;
};

} // namespace

// A file that is not read must not become the current preset, or saving would overwrite it.
TEST(PresetsManager, APresetWhoseStateCannotBeReadDoesNotBecomeCurrent)
{
    TempFolder folder;
    const std::string good = WritePresetFile(folder, "user/Good.preset", 0.5);
    const std::string unread = WritePresetFile(folder, "user/Unread.preset", 0.7);
    // The settings and the timers are passed by address and declared before the internals, so they
    // are destroyed after them.
    CInternalsTestSettings settings(folder);
    CRecordingTimers timers;
    CAudioPluginDefinition definition;
    definition.filter = new CInternalsTestFilter;
    CRefusingInternals internals(definition, &settings, &timers);
    ASSERT_TRUE(internals.LoadPreset(good.c_str(), nullptr));
    const int goodIndex = internals.GetCurrentPresetIndex();
    // Without a real index here, the later comparison could pass with -1 on both sides.
    ASSERT_GE(goodIndex, 0);

    internals.refuse = true;
    // The cast gives both entries the type const char*, which the list needs to have one element
    // type. The refusal must hold with and without a context.
    for (const char* context : {static_cast<const char*>(nullptr), "Init"}) {
        EXPECT_FALSE(internals.LoadPreset(unread.c_str(), context));
        EXPECT_EQ(good, internals.GetCurrentPresetFilePath());
        EXPECT_EQ(goodIndex, internals.GetCurrentPresetIndex());
        EXPECT_STREQ("Good", internals.GetProgramName());
    }
}

// The default preset is saved with its own name and path, so an instance that starts from it
// shows "Default", whatever preset was current when it was saved.
TEST(PresetsManager, ASavedPresetCarriesItsOwnNameAndPath)
{
    TempFolder folder;
    const std::string defaultPath = folder.PathOf("user") + "/Default.preset";
    {
        CInternalsFixture f(folder);
        f.Param(1).SetValue(2.0);
        // Makes a preset outside the presets folders current, so its name and path would end up in
        // the default file if the save wrote the old ones.
        ASSERT_TRUE(f.internals->SavePreset(folder.PathOf("Out Take.preset").c_str(), nullptr));
        ASSERT_TRUE(f.internals->SaveDefaultPreset());
        EXPECT_STREQ("Default", f.internals->GetProgramName());
        EXPECT_EQ(defaultPath, f.internals->GetCurrentPresetFilePath());
        EXPECT_EQ(0, f.internals->GetCurrentPresetIndex());
    }
    // The file itself is read, because an instance that loads it could also take the name from the
    // path.
    const std::string text = Zorvik::Tests::ReadFile(defaultPath);
    EXPECT_NE(std::string::npos, text.find("progName=\"Default\"")) << text;
    EXPECT_NE(std::string::npos, text.find("currentPresetFilePath=\"Default.preset\"")) << text;
    EXPECT_NE(std::string::npos, text.find("currentPresetFileRoot=\"1\"")) << text;

    // A new instance on the same folder has only the file to learn the name, the path and the
    // value 2.0 from.
    CInternalsFixture next(folder);
    next.internals->LoadDefaultPreset();
    EXPECT_STREQ("Default", next.internals->GetProgramName());
    EXPECT_EQ(defaultPath, next.internals->GetCurrentPresetFilePath());
    EXPECT_EQ(0, next.internals->GetCurrentPresetIndex());
    EXPECT_EQ(2.0, next.Param(1).GetValue());

    // A save that cannot be written leaves the file, the name and the path as they were.
    std::filesystem::remove(defaultPath);
    // A folder in the file's place makes the write fail. It must still be a folder afterwards, so
    // the save may not remove what stands there.
    std::filesystem::create_directory(defaultPath);
    EXPECT_FALSE(next.internals->SaveDefaultPreset());
    EXPECT_TRUE(std::filesystem::is_directory(defaultPath));
    EXPECT_STREQ("Default", next.internals->GetProgramName());
    EXPECT_EQ(defaultPath, next.internals->GetCurrentPresetFilePath());
}

// A preset or the settings file the user made a link (to a dotfiles folder, a shared presets
// folder) is saved into the link's target: the link stays a link, and no file of ours stays in
// either folder.
TEST(PresetsManager, PresetsAndSettingsSavedThroughLinksWriteTheirTargets)
{
    const struct {
        const char* what;
        const char* link; // in the folder, to "dotfiles/<its name>"
        std::function<bool(CInternalsFixture&, const std::string&)> save;
        const char* root; // of what the target holds after
    } rows[] = {
        {"a user preset", "user/Shared.preset",
         [](CInternalsFixture& f, const std::string& link) { return f.internals->SavePreset(link.c_str(), nullptr); },
         "<Preset "},
        {"the user's default preset", "user/Default.preset",
         [](CInternalsFixture& f, const std::string&) { return f.internals->SaveDefaultPreset(); }, "<Preset "},
        {"the settings file", "global.pref",
         [](CInternalsFixture& f, const std::string&) { return f.settings.GetDefaultSettings()->Save(); },
         "<GlobalSettings"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        CInternalsFixture f(folder);
        const std::string link = folder.PathOf(row.link);
        // The target has the same file name as the link but lies in another folder, so a save that
        // replaced the link would leave the target unchanged.
        const std::string target = folder.PathOf("dotfiles/" + std::filesystem::path(link).filename().string());
        std::filesystem::create_directories(folder.PathOf("dotfiles"));
        // The old text does not contain the expected root, so finding the root proves that the
        // save reached the target.
        folder.WriteFile("dotfiles/" + std::filesystem::path(link).filename().string(), "old");
        std::filesystem::create_symlink(target, link);
        ASSERT_TRUE(row.save(f, link));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_NE(std::string::npos, Zorvik::Tests::ReadFile(target).find(row.root)) << Zorvik::Tests::ReadFile(target);
        // Both folders are searched, since a temporary file could be left beside the link or
        // beside its target. Only the entry's own name is tested, so the path of the test folder
        // cannot disturb the result.
        for (const std::string& inFolder : {folder.PathOf("dotfiles"), std::filesystem::path(link).parent_path().string()})
            for (const auto& entry : std::filesystem::directory_iterator(inFolder))
                EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
    }
}
