/*
 * Checks how a slot saves a model object to a file and loads it back through the "Select" submenu,
 * which lists the files of a folder. The fixture ties the parameter "gain" to a temporary folder,
 * and the tests change the parameter between saving and loading, so that a restored value shows
 * what was loaded. Two slots over one folder use one shared menu object, whose choice must reach
 * the slot that opened it. The last test follows that object's sharing directly, with its Acquire
 * and Release calls in balance.
 */
#include "SlotWindowFixture.h"
#include "TempFolder.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/PluginHost/CSharedDirectoryMenu.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/SkinEngine/CLinkAppModel.h"

#include <filesystem>
#include <memory>
#include <string>

using namespace PluginHostTests;

namespace {

// A slot whose element saves "gain" to ".slot" files of a folder and lists them under "Select".
class CSlotObjectFilesTest : public CSlotWindowFixture {
protected:
    // The folder and the parameter are initialised before this body runs, although they are
    // declared below it, so both can be used here.
    CSlotObjectFilesTest()
    {
        gain->GetWritableInfo().SetMax(1.0);
        model.AddCaptureParam("gain", gain, nullptr, true);
        // The path needs a named string, because the attribute takes a plain pointer that has to
        // stay valid during Make.
        const std::string files = folder.GetPath().string();
        Make({{"load_save_object_id", "gain"}, {"load_save_directories", files.c_str()},
              {"load_save_file_types", "*.slot"}, {"load_save_title", "Save Slot"}});
    }

    Zorvik::Tests::TempFolder folder;
    Zorvik::DataModel::Objects::CCaptureParam* gain = new Zorvik::DataModel::Objects::CCaptureParam;
};

TEST_F(CSlotObjectFilesTest, SaveAsWritesTheSlotsFileAndSelectLoadsItBack)
{
    EXPECT_EQ(Open(), "~Select{} | Load VST... | Load VST3... | ~Paste | - | Track Undo*") << "no file yet";
    Load("Reverb", 0);
    gain->SetValue(0.25);
    // The answer is queued before the choice, as the dialog opens while the entry is being carried
    // out.
    driver.GetFileDialogs().AddPath(folder.PathOf("Warm.slot"));
    const std::string menu = Choose({"Save As..."});
    // Choose returns the menu as it was opened, before the file was written, so "Select" is still
    // greyed and empty.
    EXPECT_NE(menu.find("Presets{Load Preset... | Save Preset As...} | Cut | Copy | Save As... | - | ~Select{} |"), std::string::npos)
        << menu;
    ASSERT_EQ(driver.GetFileDialogs().GetShown().size(), 1u);
    EXPECT_EQ(driver.GetFileDialogs().GetShown()[0].title, "Save Slot");
    EXPECT_TRUE(std::filesystem::exists(folder.PathOf("Warm.slot")));

    // Moving away from the saved 0.25 makes the load visible: choosing "Warm" has to bring 0.25
    // back.
    gain->SetValue(0.75);
    EXPECT_NE(Choose({"Select", "Warm"}).find("| Select{Warm} |"), std::string::npos);
    EXPECT_EQ(gain->GetValue(), 0.25);
    // The slot loaded from a file shows its editor.
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    EXPECT_TRUE(action->GetEditorWindow()->IsShown());
    EXPECT_EQ(driver.GetMessageBoxes().GetShown().size(), 0u);
}

// A second slot over the same folder shares the menu, which speaks only to the slot whose menu
// is open.
TEST_F(CSlotObjectFilesTest, TheSharedMenuLoadsIntoTheSlotWhoseMenuIsOpen)
{
    auto* otherGain = new Zorvik::DataModel::Objects::CCaptureParam;
    otherGain->GetWritableInfo().SetMax(1.0);
    model.AddCaptureParam("other_gain", otherGain, nullptr, true);
    // The second slot gets a property of its own, while both slots live in the same model.
    model.AddCustomProperty("dsp.input_property4", new Zorvik::DataModel::Objects::CCaptureCustomProperty, nullptr,
                            true);
    Zorvik::Containers::CNamedAttributes attributes;
    const std::string files = folder.GetPath().string();
    for (auto [name, value] : {std::pair{"plugin_property_id", "dsp.input_property4"},
                               std::pair{"load_save_object_id", "other_gain"},
                               std::pair{"load_save_directories", files.c_str()},
                               std::pair{"load_save_file_types", "*.slot"}})
        attributes.SetAttribute(name, value);
    Zorvik::Audio::PluginHost::CLoadAudioPluginActionFactory factory(&editor, &editor);
    std::unique_ptr<Zorvik::Audio::PluginHost::CLoadAudioPluginAction> other(
        dynamic_cast<Zorvik::Audio::PluginHost::CLoadAudioPluginAction*>(factory.CreateAction(attributes)));
    Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
    ASSERT_TRUE(other->Connect(link));

    // Three different values tell the slots apart: 0.25 goes into the file, then the first slot
    // moves to 0.75 and the second to 0.5. After the load the second must hold 0.25 and the first
    // still 0.75.
    gain->SetValue(0.25);
    Load("Reverb", 0);
    driver.GetFileDialogs().AddPath(folder.PathOf("Warm.slot"));
    Choose({"Save As..."});
    gain->SetValue(0.75);
    otherGain->SetValue(0.5);
    // The other slot is empty: its menu begins with "Select".
    driver.GetMenus().AddChoice({0, 0});
    EXPECT_TRUE(other->Execute());
    driver.PumpUntilIdle();
    EXPECT_EQ(snapshots.shown.back().substr(0, 14), "Select{Warm} |");
    EXPECT_EQ(otherGain->GetValue(), 0.25) << "the open menu's slot loads the file";
    EXPECT_EQ(gain->GetValue(), 0.75) << "the other slot sharing the menu does not";
    // The second slot is taken down while its link still exists; the link is declared later and
    // would otherwise be destroyed first. The first slot's menu must survive this.
    other->Disconnect();
    other.reset();
    EXPECT_NE(Open().find("| Select{Warm} |"), std::string::npos)
        << "the first slot keeps the menu, ticked after its own choice only";
}

TEST(CSharedDirectoryMenu, SlotsOfTheSameFoldersShareOneMenuUntilTheLastLetsItGo)
{
    using Zorvik::Audio::PluginHost::CSharedDirectoryMenu;
    Zorvik::Containers::CNamedAttributes first;
    first.SetAttribute("directories", "/nowhere/a");
    first.SetAttribute("file_types", "*.slot");
    Zorvik::Containers::CNamedAttributes same;
    // The trailing slash must not make this a different folder, and the title below must not
    // matter either.
    same.SetAttribute("directories", "/nowhere/a/");
    same.SetAttribute("file_types", "*.slot");
    same.SetAttribute("title", "other settings do not count");
    Zorvik::Containers::CNamedAttributes other;
    other.SetAttribute("directories", "/nowhere/b");

    // The uses of the first menu run 1, 2 with the second Acquire, 1 after the Release, 2 with the
    // Acquire inside the check, and 0 after the two last releases.
    CSharedDirectoryMenu* menu = CSharedDirectoryMenu::Acquire(first);
    EXPECT_STREQ(menu->GetMenu().GetName(), "Select");
    CSharedDirectoryMenu* shared = CSharedDirectoryMenu::Acquire(same);
    CSharedDirectoryMenu* another = CSharedDirectoryMenu::Acquire(other);
    EXPECT_EQ(shared, menu);
    EXPECT_NE(another, menu);
    menu->Release();
    // This check takes a use of its own, which is why two releases of the shared menu follow.
    EXPECT_EQ(CSharedDirectoryMenu::Acquire(first), shared) << "still used by the second";
    shared->Release();
    shared->Release();
    another->Release();
}

} // namespace
