/*
 * Builds the editor's presets menu from a list of presets and compares it, written out as one line
 * of text, with the line expected. A test fills the presets manager and the record, and Menu()
 * then connects the record anew, so changes made between two calls take effect. The last test
 * opens the editor instead and picks entries by their position, to check what a choice does.
 */
#include "PluginEditor/EditorFixture.h"
#include "PluginEditor/MemoryPresets.h"
#include "PluginEditor/MenuSnapshots.h"

#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/FileFunctions.h"

#include <string>

namespace ZorvikTest {
namespace {

// A plug-in state with nothing in it, for the file entries to show.
class CEmptyState : public Zorvik::Serialization::ISerializable {
public:
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }
};

// In these lines "~" stands before a greyed entry, "*" after a checked one, "-" is a separator and
// braces hold a submenu.
constexpr const char kFileEntries[] =
    "Load... | ~Revert | ~Save | Save As... | - | Copy | ~Paste | - | Save As User Default | Clear User Default";

// The constructor fills the record only; building a menu needs a connection but no open window.
class CPresetsMenuTest : public CEditorFixture {
protected:
    CPresetsMenuTest()
    {
        record.presetsManager = &presets;
        record.pluginState = &state;
    }
    ~CPresetsMenuTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    // The channel is the program change setting: -1 is "Disabled" and leaves the numbers out, 0 is
    // "All Channels", and 1 to 16 name one channel.
    std::string Menu(int channel)
    {
        settings.SetProgramChangeChannel(channel);
        editor.Connect(&record);
        Zorvik::GUI::CPopupMenu menu;
        editor.BuildPresetsMenu(menu);
        return DescribeMenu(menu.GetSystemObject());
    }
    // The presets part, before the separator that ends it.
    std::string Presets(int channel)
    {
        const std::string menu = Menu(channel);
        // Without such a separator find() gives npos, and substr() then returns the whole text.
        return menu.substr(0, menu.find(" | - | "));
    }

    CMemoryPresets presets;
    CEmptyState state;
};

TEST_F(CPresetsMenuTest, WithoutPresetsOrGlobalSettingsOnlyAGreyedNoneStandsBeforeTheFileEntries)
{
    record.defaultSettings = nullptr;
    EXPECT_EQ(Menu(-1), std::string("~(None) | - | ") + kFileEntries);
    EXPECT_EQ(presets.rescans, 1) << "the folders are read again for every menu";

    record.pluginState = nullptr;
    // The record was changed after the last connection; Menu() connects it again. The separator
    // stays although nothing follows it.
    EXPECT_EQ(Menu(-1), "~(None) | -") << "no state, no preset files";
}

TEST_F(CPresetsMenuTest, NumbersAreTheProgramChangesThatSelectThePresets)
{
    presets.AddFactory("", "Init");
    presets.AddFactory("", "Warm");
    presets.AddUser("Bass/Sub", "Low");
    presets.AddUser("Bass", "Deep");
    presets.AddUserFolder("Empty");
    presets.AddUser("", "Mine");
    // Subfolders come before a folder's own presets, and loose presets after the folders. The
    // empty folder keeps its place with a greyed entry and below still uses up bank 2, which puts
    // "Mine" in bank 3.
    EXPECT_EQ(Presets(-1), "Factory Presets{Init | Warm} | Bass{Sub{Low} | Deep} | Empty{~(None)} | Mine");
    // Banks: the factory's 0, each folder of the user's its own from 1, the user's loose presets
    // the next; a nested folder's presets count on in its bank, before the folder's own.
    EXPECT_EQ(Presets(0), "000 - Factory Presets{000/000 - Init | 000/001 - Warm} | "
                          "001 - Bass{001 - Sub{001/000 - Low} | 001/001 - Deep} | 002 - Empty{~(None)} | 003/000 - Mine");
}

TEST_F(CPresetsMenuTest, PresetsPastTheLastProgramOfABankHaveNoNumbers)
{
    // The indices run from 0 to 129 while a bank's programs end at 127, so exactly P128 and P129
    // are left over. They are still listed, without a number.
    for (int i = 0; i < 130; ++i)
        presets.AddUser("Big", "P" + std::to_string(i));
    const std::string menu = Presets(0);
    EXPECT_NE(menu.find("| 001/127 - P127 | P128 | P129}"), std::string::npos) << menu;
}

TEST_F(CPresetsMenuTest, TheCurrentPresetAndTheProgramChangeChannelAreChecked)
{
    presets.AddFactory("", "Init");
    presets.AddUser("Bass", "Deep");
    presets.AddUser("", "Mine");
    // The index counts through factory and user presets alike: 0 is "Init", 1 "Deep" and 2 "Mine".
    presets.current = 2;
    EXPECT_EQ(Menu(3), "000 - Factory Presets{000/000 - Init} | 001 - Bass{001/000 - Deep} | 002/000 - Mine* | - | "
                       "MIDI Program Change{Disabled | All Channels | Channel 1 | Channel 2 | Channel 3* | Channel 4 | "
                       "Channel 5 | Channel 6 | Channel 7 | Channel 8 | Channel 9 | Channel 10 | Channel 11 | "
                       "Channel 12 | Channel 13 | Channel 14 | Channel 15 | Channel 16} | - | " +
                           std::string(kFileEntries));
    presets.current = 0;
    EXPECT_EQ(Presets(-1), "Factory Presets{Init*} | Bass{Deep} | Mine");
}

TEST_F(CPresetsMenuTest, AChosenPresetLoadsAsOneEditAndAChosenChannelIsSaved)
{
    presets.AddFactory("", "Init");
    presets.AddFactory("", "Warm");
    settings.SetProgramChangeChannel(-1);
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    // Marked first, so that the cleared mark at the end is the work of the load.
    editor.MarkChangedSincePresetLoaded();
    bool capturedWhileLoading = false;
    presets.onLoad = [&] { capturedWhileLoading = editor.GetSkinWindow().GetSkinUI().IsCaptured(); };

    // Positions from the outside in: entry 0 is the factory submenu, entry 1 in it is "Warm". The
    // choice is queued before the menu opens.
    driver.GetMenus().AddChoice({0, 1});
    editor.OpenPresetsMenu();
    EXPECT_EQ(presets.Factory(1).loads, 1);
    EXPECT_TRUE(capturedWhileLoading);
    EXPECT_FALSE(editor.GetSkinWindow().GetSkinUI().IsCaptured());
    EXPECT_FALSE(editor.IsChangedSincePresetLoaded()) << "a loaded preset is unchanged";

    // The separator counts as entry 1, so entry 2 is the program change submenu. In it "Disabled"
    // and "All Channels" come first, which makes entry 2 "Channel 1".
    driver.GetMenus().AddChoice({2, 2});
    editor.OpenPresetsMenu();
    EXPECT_EQ(settings.GetProgramChangeChannel(), 1) << "\"Channel 1\"";
    EXPECT_TRUE(Zorvik::System::FileExists(paths.GetGlobalSettingsFilePath())) << "the global settings are saved";
}

} // namespace
} // namespace ZorvikTest
