#include "SlotWindowFixture.h"
#include "TempFolder.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/PluginHost/CSharedDirectoryMenu.h"
#include "Zorvik/Containers/CNamedAttributes.h"

#include <filesystem>
#include <string>

using namespace PluginHostTests;

namespace {

// A slot whose element saves "gain" to ".slot" files of a folder and lists them under "Select".
class CSlotObjectFilesTest : public CSlotWindowFixture {
protected:
    CSlotObjectFilesTest()
    {
        gain->GetWritableInfo().SetMax(1.0);
        model.AddCaptureParam("gain", gain, nullptr, true);
        const std::string files = folder.GetPath().string();
        Make({{"load_save_object_id", "gain"}, {"load_save_directories", files.c_str()},
              {"load_save_file_types", "*.slot"}, {"load_save_title", "Save Slot"}});
    }

    Zorvik::Tests::TempFolder folder;
    Zorvik::DataModel::Objects::CCaptureParam* gain = new Zorvik::DataModel::Objects::CCaptureParam;
};

TEST_F(CSlotObjectFilesTest, SaveAsWritesTheSlotsFileAndSelectLoadsItBack)
{
    EXPECT_EQ(Open(), "~Select{} | Load VST... | Load VST3... | - | Track Undo*") << "no file yet";
    Load("Reverb", 0);
    gain->SetValue(0.25);
    driver.GetFileDialogs().AddPath(folder.PathOf("Warm.slot"));
    const std::string menu = Choose({"Save As..."});
    EXPECT_NE(menu.find("Presets{Load Preset... | Save Preset As...} | Save As... | - | ~Select{} |"), std::string::npos)
        << menu;
    ASSERT_EQ(driver.GetFileDialogs().GetShown().size(), 1u);
    EXPECT_EQ(driver.GetFileDialogs().GetShown()[0].title, "Save Slot");
    EXPECT_TRUE(std::filesystem::exists(folder.PathOf("Warm.slot")));

    gain->SetValue(0.75);
    EXPECT_NE(Choose({"Select", "Warm"}).find("| Select{Warm} |"), std::string::npos);
    EXPECT_EQ(gain->GetValue(), 0.25);
    // The slot loaded from a file shows its editor.
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    EXPECT_TRUE(action->GetEditorWindow()->IsShown());
    EXPECT_EQ(driver.GetMessageBoxes().GetShown().size(), 0u);
}

TEST(CSharedDirectoryMenu, SlotsOfTheSameFoldersShareOneMenuUntilTheLastLetsItGo)
{
    using Zorvik::Audio::PluginHost::CSharedDirectoryMenu;
    Zorvik::Containers::CNamedAttributes first;
    first.SetAttribute("directories", "/nowhere/a");
    first.SetAttribute("file_types", "*.slot");
    Zorvik::Containers::CNamedAttributes same;
    same.SetAttribute("directories", "/nowhere/a/");
    same.SetAttribute("file_types", "*.slot");
    same.SetAttribute("title", "other settings do not count");
    Zorvik::Containers::CNamedAttributes other;
    other.SetAttribute("directories", "/nowhere/b");

    CSharedDirectoryMenu* menu = CSharedDirectoryMenu::Acquire(first);
    EXPECT_STREQ(menu->GetMenu().GetName(), "Select");
    CSharedDirectoryMenu* shared = CSharedDirectoryMenu::Acquire(same);
    CSharedDirectoryMenu* another = CSharedDirectoryMenu::Acquire(other);
    EXPECT_EQ(shared, menu);
    EXPECT_NE(another, menu);
    menu->Release();
    EXPECT_EQ(CSharedDirectoryMenu::Acquire(first), shared) << "still used by the second";
    shared->Release();
    shared->Release();
    another->Release();
}

} // namespace
