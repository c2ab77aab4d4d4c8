/*
 * Checks the context menu of a plug-in slot by comparing it, written out as one line of text, with
 * an expected line, and by choosing entries from it. Make builds the slot's action, Load puts a
 * fake plug-in into the slot, Open returns the menu's text, and Choose picks an entry by its path.
 * The tests then read the model's parameters and strings, the fake processor and the editor window
 * to see what the choice did. Objects that an entry depends on are added to the model before Make.
 */
#include "FakePluginEditor.h"
#include "GUI/CModalScript.h"
#include "SlotWindowFixture.h"

#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

using namespace PluginHostTests;

namespace {

class CSlotMenuTest : public CSlotWindowFixture {
protected:
    // A parameter of the model, at that value.
    Zorvik::DataModel::Objects::CCaptureParam* AddParam(const char* id, double value)
    {
        // The wide range is set before the value, so that a channel count such as 2.0 lies inside
        // it.
        auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetMin(-100000.0);
        param->GetWritableInfo().SetMax(100000.0);
        param->SetValue(value);
        model.AddCaptureParam(id, param, nullptr, true);
        return param;
    }
};

// In these texts " | " parts the entries, "-" is a separator, "~" marks a greyed entry, "*" a
// ticked one, and braces hold a submenu.
constexpr char kEmptySlot[] = "Load VST... | Load VST3... | ~Paste | - | Track Undo*";
// The middle part shared by the menus of a filled slot. It ends with a separator and " | ", so a
// test has to append at least one more entry.
constexpr char kSlotEntries[] = "- | Load VST... | Load VST3... | ~Paste | No Plug-in | - | ";

TEST_F(CSlotMenuTest, TheMenuIsMadeFromTheSlotsStateAtEachOpening)
{
    ASSERT_TRUE(Make());
    EXPECT_EQ(Open(), kEmptySlot);

    // A plug-in that did not load: its report, its relocation when its format can, its bypass
    // greyed.
    slot->SetValue(Zorvik::Audio::VSTHost::CVSTPluginPropertyValue());
    EXPECT_EQ(Open(), std::string("More Info | Relocate... | ~Bypass | ") + kSlotEntries + "Track Undo*");
    // The same failed state with a value that offers no relocation: "Relocate..." is gone and the
    // rest stays.
    slot->SetValue(CTestSlotValue());
    EXPECT_EQ(Open(), std::string("More Info | ~Bypass | ") + kSlotEntries + "Track Undo*");

    Load("Reverb", 0);
    const std::string running = std::string("Show Editor | Bypass | Presets{Load Preset... | Save Preset As...} | Cut | Copy | ")
                                + kSlotEntries + "~Audio I/O... | Capture As Impulse | - | Rename... | Track Undo*";
    EXPECT_EQ(Open(), running);
    // Bypass is switched on the processor, not through the menu, and the next opening still has to
    // tick it.
    plugin->GetFakeProcessor().SetBypass(true);
    // Passing through 1.0 makes the 0.0 a change of value whatever the parameter held before; the
    // tick of "Track Undo" goes with it.
    track->SetValue(1.0);
    track->SetValue(0.0);
    EXPECT_EQ(Open(), std::string("Show Editor | Bypass* | Presets{Load Preset... | Save Preset As...} | Cut | Copy | ")
                          + kSlotEntries + "~Audio I/O... | Capture As Impulse | - | Rename... | Track Undo");

    // Dismissed, the menu changed nothing.
    EXPECT_EQ(plugin, action->GetRunningPlugin());
    EXPECT_EQ(driver.GetMessageBoxes().GetShown().size(), 0u);
}

TEST_F(CSlotMenuTest, OptionalObjectsAddTheirEntriesAndTheAudioWindowNeedsBothChannelCounts)
{
    AddParam("show", 0.0);
    AddParam("dsp.connected_inputs_count", 2.0);
    // The show parameter brings in "Center Editor", and the empty string id takes "Rename..."
    // away.
    ASSERT_TRUE(Make({{"plugin_show_editor_param_id", "show"}, {"plugin_custom_name_string_id", ""}}));
    Load("Reverb", 0);
    EXPECT_EQ(Open(), std::string("Show Editor | Bypass | Presets{Load Preset... | Save Preset As...} | Cut | Copy | Center Editor | ")
                          + kSlotEntries + "~Audio I/O... | Capture As Impulse | - | Track Undo*")
        << "no rename without the custom name, no audio window with one channel count";
    // The slot is made again because the output count joins the model after the first Make.
    AddParam("dsp.connected_outputs_count", 2.0);
    ASSERT_TRUE(Make());
    Load("Reverb", 0);
    // The searched text has no "~" after the bar, so a greyed "~Audio I/O..." would not match.
    EXPECT_NE(Open().find("| Audio I/O... |"), std::string::npos);
}

TEST_F(CSlotMenuTest, ASlotReadOnlyOrWithoutTheWidgetOrTheSampleRateOffersLess)
{
    // A slot that cannot be written offers no loading and no removal.
    model.AddConstCustomProperty("main", new Zorvik::DataModel::Objects::CCaptureCustomProperty, nullptr, true);
    ASSERT_TRUE(Make({{"plugin_property_id", "main"}}));
    EXPECT_EQ(Open(), "- | Track Undo*");

    // Nothing is shown without the skin's widget, nothing runs without the sample rate.
    model.RemoveObject("zorvikUI.widget");
    ASSERT_TRUE(Make());
    EXPECT_FALSE(action->Execute());
    model.RemoveObject("dsp.sample_rate");
    // The result of Make is left open here; what counts is that Execute refuses.
    Make();
    EXPECT_FALSE(action->Execute());
    // The one menu recorded is that of the read-only slot above; the two refused calls added none.
    EXPECT_EQ(snapshots.shown.size(), 1u);
}

TEST_F(CSlotMenuTest, BypassTrackUndoAndNoPluginChangeTheSlot)
{
    ASSERT_TRUE(Make());
    Load("Reverb", 0);
    // The same entry toggles: the processor and the bypass parameter go to 1.0 together and back
    // to 0.0 with the second choice.
    Choose({"Bypass"});
    EXPECT_TRUE(plugin->GetFakeProcessor().IsBypassed());
    EXPECT_EQ(bypass->GetValue(), 1.0);
    Choose({"Bypass"});
    EXPECT_FALSE(plugin->GetFakeProcessor().IsBypassed());
    EXPECT_EQ(bypass->GetValue(), 0.0);

    track->SetValue(1.0);
    Choose({"Track Undo"});
    EXPECT_EQ(track->GetValue(), 0.0);
    // The menu is opened twice here, once for the text and once for the position of its last bar.
    // That works because both openings give the same text.
    EXPECT_EQ(Open().substr(Open().rfind("| ")), "| Track Undo") << "no longer ticked";
    Choose({"Track Undo"});
    EXPECT_EQ(track->GetValue(), 1.0);

    // A custom name is set first, so that its clearing by "No Plug-in" can be seen.
    custom->SetValue("Lead");
    Choose({"No Plug-in"});
    EXPECT_STREQ(custom->GetValue(), "");
    EXPECT_EQ(action->GetRunningPlugin(), nullptr);
    EXPECT_FALSE(action->HasPluginValue());
    EXPECT_EQ(loaded->GetValue(), 0.0);
    EXPECT_STREQ(name->GetValue(), "No Plug-in");
    EXPECT_EQ(Open(), kEmptySlot);
}

TEST_F(CSlotMenuTest, RenameEditsTheCustomNameWhereTheMenuWasOpened)
{
    ASSERT_TRUE(Make());
    Load("Reverb", 0);
    Zorvik::Core::C2DPoint dialogAt;
    // The script has to stand ready before the menu opens: the dialog runs modally inside Open,
    // which returns after Return has closed it. The position is noted while the dialog is still in
    // front.
    ZorvikTest::CModalScript script([&] {
        Platform::RECT frame{};
        Platform::GetWindowRect(Platform::GetForegroundWindow(), &frame);
        dialogAt = Zorvik::Core::C2DPoint(frame.left, frame.top);
        driver.TypeText("Lead");
        driver.TypeKey(Platform::VK_RETURN);
        driver.PumpUntilIdle();
    });
    // The menu is opened at (210, 160), and the dialog's top left corner is expected at that same
    // point.
    Open(PathTo({"Rename..."}), 210, 160);
    EXPECT_NE(script.window, nullptr) << "the dialog ran modally";
    EXPECT_FALSE(Platform::IsWindow(script.window)) << "Return closed it";
    EXPECT_STREQ(custom->GetValue(), "Lead");
    EXPECT_STREQ(name->GetValue(), "Lead");
    EXPECT_EQ(dialogAt.x, 210);
    EXPECT_EQ(dialogAt.y, 160);
}

TEST_F(CSlotMenuTest, TheEditorEntriesShowHideAndCentreTheEditor)
{
    Zorvik::DataModel::Objects::CCaptureParam* shown = AddParam("show", 0.0);
    ASSERT_TRUE(Make({{"plugin_show_editor_param_id", "show"}}));
    Load("Reverb", 0);
    CFakePluginEditor pluginEditor;
    plugin->editor = &pluginEditor;
    Choose({"Show Editor"});
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    EXPECT_TRUE(action->GetEditorWindow()->IsShown());
    EXPECT_EQ(shown->GetValue(), 1.0);
    EXPECT_EQ(Open().substr(0, 11), "Hide Editor");
    Choose({"Hide Editor"});
    // Hiding keeps the editor window object, which is why it can still be asked whether it is
    // shown.
    EXPECT_FALSE(action->GetEditorWindow()->IsShown());
    EXPECT_EQ(shown->GetValue(), 0.0);

    // Centring shows a hidden editor first, then puts it in the middle of the skin's window.
    Choose({"Center Editor"});
    Zorvik::Audio::PluginHost::CPluginEditorWindow& window = *action->GetEditorWindow();
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(shown->GetValue(), 1.0);
    const Zorvik::Core::C2DPoint at = window.GetPosition();
    const Zorvik::Core::C2DSize size = window.GetSize();
    // The middle of the window is compared, with 1 unit left for rounding: a window of 200 by 100
    // would have to stand at (200, 200).
    EXPECT_NEAR(at.x + size.width / 2, 300, 1);
    EXPECT_NEAR(at.y + size.height / 2, 250, 1);
    // The plug-in holds a pointer to the local editor, so the slot is disconnected before that
    // editor goes out of scope.
    action->Disconnect();
}

// Without a parameter that says whether it shows, the menu follows the window: closed with its
// own close box, the editor is offered again ("Show Editor"), and shown again when chosen.
TEST_F(CSlotMenuTest, AnEditorClosedWithItsCloseBoxIsOfferedAgain)
{
    ASSERT_TRUE(Make());
    Load("Reverb", 0);
    CFakePluginEditor pluginEditor;
    plugin->editor = &pluginEditor;
    Choose({"Show Editor"});
    ASSERT_NE(action->GetEditorWindow(), nullptr);
    // The handle is kept to prove later that closing destroyed this very window.
    const Platform::HWND window = action->GetEditorWindow()->GetSystemObject();
    ASSERT_NE(window, nullptr);
    // This is the message Windows sends for a click on the close box.
    Platform::SendMessage(window, Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
    Platform::ProcessPendingMessages();
    EXPECT_FALSE(Platform::IsWindow(window));
    EXPECT_EQ(Open().substr(0, 11), "Show Editor");
    Choose({"Show Editor"});
    EXPECT_TRUE(action->GetEditorWindow()->IsShown());
    // The handle is asked for again, since the one noted above no longer names a window.
    EXPECT_TRUE(Platform::IsWindowVisible(action->GetEditorWindow()->GetSystemObject()));
    action->Disconnect();
}

} // namespace
