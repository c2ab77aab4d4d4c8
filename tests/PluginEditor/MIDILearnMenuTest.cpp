/*
 * Drives the MIDI menus of an editor's skin through the headless driver. A test writes a skin that
 * names some menus or values, opens the editor with it and executes the actions found in the
 * skin's model, with the user's pick queued beforehand. Results are read back from the MIDI
 * controller's settings, the two flags for following the defaults, and the dialogs held by the
 * menu commands. OpenWithSkinNaming comes first in each test, as the menus exist only for names
 * the loaded skin mentions. Posted work and refreshes run only when the driver is pumped, so the
 * helpers pump before they return.
 */
#include "PluginEditor/EditorFixture.h"
#include "PluginEditor/SettingsDialogFixture.h"

#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/CMIDIController.h"
#include "Zorvik/Audio/Plugin/Editor/CMIDIAutomSetupCommand.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/GUI/CWindowBase.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/WindowState.h"

#include <utility>

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CAudioPluginSkinGUI;
using Zorvik::Audio::Plugin::CPluginSettingsDialog;
using Zorvik::Audio::Plugin::IMIDICCSetting;

// Parameters named as given, as the plug-in hands its inputs (or outputs) to the editor.
template <class TParams>
class TNamedHostParams : public TParams {
public:
    // The order of the names is the order of the indices: "Gain", second in the inputs' list, is
    // the parameter at index 1.
    TNamedHostParams(std::initializer_list<const char*> names)
    {
        // emplace_back returns the stored pointer, so the name is set on the parameter the vector
        // already owns.
        for (const char* name : names)
            m_params.emplace_back(std::make_unique<Zorvik::DataModel::Objects::CCaptureParam>())
                ->GetWritableInfo()
                .SetName(name);
    }
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    // The index must lie between 0 and GetCount() - 1, because the vector is read without a range
    // check.
    const Zorvik::DataModel::Objects::CCaptureParam* GetAt(int index) const override { return m_params[index].get(); }
    Zorvik::DataModel::Objects::CCaptureParam* GetAt(int index) override { return m_params[index].get(); }

private:
    std::vector<std::unique_ptr<Zorvik::DataModel::Objects::CCaptureParam>> m_params;
};

// Positions of the menu's entries.
enum EEntry { kLearn, kUnlearn, kAutomation, kControlSettings, kAllSettings };

// An editor whose plug-in has four inputs and two outputs with their MIDI settings, both sets
// following the global defaults; its skin names the MIDI menus asked for.
class MIDILearnMenuTest : public CEditorFixture {
protected:
    // The base class has already connected the editor when these fields are filled;
    // OpenWithSkinNaming connects it again with all of them in place.
    MIDILearnMenuTest()
    {
        record.midiController = &midi;
        record.hostInputParams = &inputs;
        record.hostOutputParams = &outputs;
        record.midiInputDefault = &inputDefault;
        record.midiOutputDefault = &outputDefault;
    }
    // The editor belongs to the base class and outlives midi, the parameters and the flags
    // declared here. It is closed and disconnected while they still exist, since the record points
    // at them.
    ~MIDILearnMenuTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    // The skin refers to the names without binding anything to them.
    void OpenWithSkinNaming(const std::string& names)
    {
        // Overwrites the default skin written by the base class, so it has to be on disk before
        // the editor opens.
        Write("data/Skins/default.xml",
              "<SKIN><WIDGET width=\"120\" height=\"80\"/><CANVAS requires=\"" + names + "\"/></SKIN>");
        editor.Connect(&record);
        ASSERT_TRUE(editor.Open(host));
    }
    const Zorvik::AppEngine::IConstAppObjectsDictionary& Objects()
    {
        // as_const picks the const overload of GetObjects. The dictionary is looked up on each
        // call and not kept, since a reload of the skin makes the menus anew.
        return *std::as_const(editor.GetSkinWindow().GetSkinUI().GetModel()).GetObjects();
    }
    // The skin runs the menu of the name with the pointer at the point; the user picks the entry.
    void Choose(const char* name, int entry, int x = 50, int y = 40)
    {
        auto* action = Objects().GetAction(name, false);
        // A failed ASSERT leaves only this helper, and does so before a choice is queued that some
        // later menu would take.
        ASSERT_NE(action, nullptr) << name;
        // The pointer goes first because the settings window opens where the pointer is.
        driver.MoveMouse(x, y);
        // Execute returns only after the menu was answered, so the answer must be waiting before
        // it is called.
        driver.GetMenus().AddChoice({entry});
        action->Execute();
        driver.PumpUntilIdle();
    }
    // A control change through the plug-in's MIDI input, and the editor's next refresh.
    void Receive(int channel, int number)
    {
        // The controller's last message is changed in place; nothing reacts to it until the clock
        // has moved on and the refresh has run.
        midi.GetLastCCMessage()->SetChannel(channel);
        midi.GetLastCCMessage()->SetNumber(number);
        driver.AdvanceClock(50);
        driver.PumpUntilIdle();
    }
    IMIDICCSetting& Input(int index) { return *midi.GetInputCCSettings().GetAt(index); }
    IMIDICCSetting& Output(int index) { return *midi.GetOutputCCSettings().GetAt(index); }

    // Four inputs and two outputs, matching the name lists below, so that one index means the same
    // parameter in both.
    Zorvik::Audio::Plugin::CMIDIController midi{4, 2};
    TNamedHostParams<Zorvik::Audio::Plugin::HostParams> inputs{"Bypass", "Gain", "Pan", "Width"};
    TNamedHostParams<Zorvik::Audio::Plugin::ConstHostParams> outputs{"Level", "Peak"};
    // True means that the preset follows the global defaults; a change of its own turns the flag
    // to false.
    Zorvik::Core::TValue<bool> inputDefault{true};
    Zorvik::Core::TValue<bool> outputDefault{true};
};

// The number in the name is the index from 0: input1 goes with Input(1) and "Gain", output0 with
// Output(0) and "Level".
constexpr const char kGain[] = "Show_dsp.input1_ControlSetup";
constexpr const char kLevel[] = "Show_dsp.output0_ControlSetup";

// One input of four is named, so the lookups of another input and of an output must find nothing,
// both in the editor and in the skin's model.
TEST_F(MIDILearnMenuTest, ASkinGetsTheMenusOfTheParametersItNamesOnly)
{
    OpenWithSkinNaming("Show_dsp.input3_ControlSetup;Show_dsp.input3_ControlSetup.enabled");
    for (auto [name, made] : {std::pair{"Show_dsp.input3_ControlSetup", true}, std::pair{"Show_dsp.input0_ControlSetup", false},
                              std::pair{"Show_dsp.output1_ControlSetup", false}}) {
        EXPECT_EQ(editor.FindMIDISetupCommand(name) != nullptr, made) << name;
        EXPECT_EQ(Objects().GetAction(name, false) != nullptr, made) << name;
    }
    // The fourth input's menu opens the fourth input's window.
    Choose("Show_dsp.input3_ControlSetup", kControlSettings);
    auto* dialog = editor.FindMIDISetupCommand("Show_dsp.input3_ControlSetup")->GetSetupDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), std::string("\"Width\" - MIDI & Automation Settings"));
    EXPECT_EQ(Objects().GetConstParam("Show_dsp.input3_ControlSetup.enabled", false)->GetValue(), 1.0);

    // Opened again with a skin that names no MIDI menu, the editor must have dropped the command
    // and the action of the skin before.
    editor.Close();
    OpenWithSkinNaming("OpenMenu");
    EXPECT_EQ(editor.FindMIDISetupCommand("Show_dsp.input3_ControlSetup"), nullptr);
    EXPECT_EQ(Objects().GetAction("Show_dsp.input3_ControlSetup", false), nullptr);
}

TEST_F(MIDILearnMenuTest, LearnFollowsTheNextControllerAndChosenAgainCancelsKeepingMIDIOn)
{
    OpenWithSkinNaming(kGain);
    // Controller 99 arrives before learning starts, so that a command which took the message
    // already lying there would be caught below.
    Receive(9, 99);
    Choose(kGain, kLearn);
    auto* command = editor.FindMIDISetupCommand(kGain);
    EXPECT_TRUE(command->IsLearning());
    EXPECT_TRUE(Input(1).IsMIDIEnabled());
    EXPECT_FALSE(inputDefault.GetValue()) << "learning detaches the preset's settings";
    EXPECT_NE(Input(1).GetNumber(), 99) << "the message present when armed is not taken";

    Receive(2, 74);
    EXPECT_EQ(Input(1).GetNumber(), 74);
    EXPECT_EQ(Input(1).GetChannel(), 2);

    // The menu is recorded as it was shown, before the pick took effect: Learn is ticked in it,
    // although the command has stopped learning by the time Execute returns.
    Choose(kGain, kLearn);
    const auto shown = driver.GetMenus().GetShown();
    EXPECT_EQ(shown.back().items, (std::vector<std::string>{"MIDI Learn", "MIDI Unlearn", "Enable Automation",
                                                            "Control Settings...", "All Controls Settings..."}));
    EXPECT_TRUE(shown.back().checked[kLearn]) << "checked while learning";
    EXPECT_FALSE(command->IsLearning());
    EXPECT_TRUE(Input(1).IsMIDIEnabled());
    // With learning cancelled, controller 20 must pass by and the learned 74 stay.
    Receive(3, 20);
    EXPECT_EQ(Input(1).GetNumber(), 74);
}

TEST_F(MIDILearnMenuTest, UnlearnAndAutomationAsTheParameterAllows)
{
    OpenWithSkinNaming(std::string(kGain) + ";" + kLevel);
    // MIDI is switched on in the setting itself, which leaves the flag true, so the check after
    // Unlearn tells what Unlearn alone does to it.
    Input(1).EnableMIDI(true);
    Choose(kGain, kUnlearn);
    EXPECT_FALSE(Input(1).IsMIDIEnabled());
    EXPECT_TRUE(inputDefault.GetValue()) << "still following the defaults";

    // Greyed on an input: picking it does nothing.
    const bool automation = Input(1).IsAutomationEnabled();
    Choose(kGain, kAutomation);
    EXPECT_EQ(Input(1).IsAutomationEnabled(), automation);
    EXPECT_TRUE(inputDefault.GetValue());

    Choose(kLevel, kAutomation);
    EXPECT_TRUE(Output(0).IsAutomationEnabled());
    EXPECT_FALSE(outputDefault.GetValue());
    // The second pick finds the entry ticked by the first and turns automation off again.
    Choose(kLevel, kAutomation);
    EXPECT_TRUE(driver.GetMenus().GetShown().back().checked[kAutomation]);
    EXPECT_FALSE(Output(0).IsAutomationEnabled());
}

TEST_F(MIDILearnMenuTest, ControlSettingsReusesItsWindowAtThePointerAndEditsThere)
{
    OpenWithSkinNaming(kGain);
    Choose(kGain, kControlSettings, 100, 120);
    auto* dialog = editor.FindMIDISetupCommand(kGain)->GetSetupDialog();
    ASSERT_NE(dialog, nullptr);
    const Platform::HWND window = dialog->GetSystemObject();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Platform::GetWindow(window, Platform::GW_OWNER), editor.GetSkinWindow().GetTopLevelWindow());
    EXPECT_EQ(dialog->GetPosition(), Zorvik::Core::C2DPoint(100, 120));

    // A second pick at another point must move the same dialog, with the same system window, from
    // (100, 120) to (300, 200).
    Choose(kGain, kControlSettings, 300, 200);
    EXPECT_EQ(editor.FindMIDISetupCommand(kGain)->GetSetupDialog(), dialog);
    EXPECT_EQ(dialog->GetSystemObject(), window);
    EXPECT_EQ(dialog->GetPosition(), Zorvik::Core::C2DPoint(300, 200));

    // An edit there is the preset's own from now on.
    Platform::RECT frame{};
    // The window's rectangle is in screen coordinates, as is the click; a box from 100 to 120 is
    // hit at 110.
    Platform::GetWindowRect(dialog->GetControls().midi->GetSystemObject(), &frame);
    driver.Click((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    driver.PumpUntilIdle();
    EXPECT_TRUE(Input(1).IsMIDIEnabled());
    EXPECT_FALSE(inputDefault.GetValue());
    EXPECT_FALSE(editor.GetSkinWindow().GetSkinUI().IsCaptured());
}

TEST_F(MIDILearnMenuTest, AllControlsSettingsOpensThePageOfTheParametersKindAndItsEditsShowInTheWindow)
{
    OpenWithSkinNaming(std::string(kGain) + ";" + kLevel);
    Choose(kGain, kControlSettings);
    auto* setup = editor.FindMIDISetupCommand(kGain)->GetSetupDialog();
    // The page must follow the parameter whose menu was used: the output round only checks that,
    // the input round also edits.
    for (auto [name, output] : {std::pair{kLevel, true}, std::pair{kGain, false}}) {
        // The script is set up before the action runs, as it works on the dialog that is active
        // meanwhile. The init capture is there because a C++17 lambda cannot capture a structured
        // binding by name.
        CModalScript modal([&, output = output] {
            auto* dialog = dynamic_cast<CPluginSettingsDialog*>(Zorvik::GUI::GetWindowBaseOfWindow(Platform::GetActiveWindow()));
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE((output ? dialog->GetOutputPage() : dialog->GetInputPage()).IsShown()) << output;
            if (output)
                return;
            const auto click = [this](Zorvik::GUI::CWidgetRoot& widget) {
                Platform::RECT frame{};
                Platform::GetWindowRect(widget.GetSystemObject(), &frame);
                driver.Click((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
                driver.PumpUntilIdle();
            };
            click(*dialog->GetInputPage().GetUseGlobalCheckBox());
            // Rows have the parameters' indices, so row 1 is the setting that Input(1) reads back
            // at the end.
            auto& box = *dialog->GetInputPage().GetRows()[1].channel;
            click(box);
            // Selecting the old text makes the typed 7 replace it; otherwise the digit would be
            // added to what is there.
            box.SelectAll();
            driver.TypeText("7");
            driver.TypeKey(Platform::VK_RETURN);
            driver.PumpUntilIdle();
            dialog->OnOk();
        });
        driver.MoveMouse(50, 40);
        driver.GetMenus().AddChoice({kAllSettings});
        Objects().GetAction(name, false)->Execute();
        driver.PumpUntilIdle();
    }
    EXPECT_EQ(Input(1).GetChannel(), 7);
    // This window was opened before the settings dialog and has stayed open, so the new channel
    // must have reached it from outside.
    EXPECT_STREQ(setup->GetControls().channel->GetText(), "7");
}

// A menu that stays open while the window's posted work runs, as a user's menu does: the
// zoom the host or the skin posts meanwhile comes up while the command is still on the stack.
class CMenuWhilePostedWorkRuns final : public Platform::IMenuProvider {
public:
    CMenuWhilePostedWorkRuns(Platform::Headless::CHeadlessDriver& driver, std::function<void()> meanwhile)
        : m_driver(driver), m_meanwhile(std::move(meanwhile))
    {
        Platform::SetMenuProvider(this);
    }
    // The provider is registered globally by address, so the driver's own menus are put back
    // before this object goes. The driver has to outlive it.
    ~CMenuWhilePostedWorkRuns() override { Platform::SetMenuProvider(&m_driver.GetMenus()); }
    // A copy's destructor would also put the driver's menus back, ending the original's
    // registration early.
    CMenuWhilePostedWorkRuns(const CMenuWhilePostedWorkRuns&) = delete;
    CMenuWhilePostedWorkRuns& operator=(const CMenuWhilePostedWorkRuns&) = delete;

    bool TrackPopupMenu(Platform::HMENU menu, Platform::POINT point, Platform::HWND owner, Platform::HMENU* chosenMenu,
                        int* chosenPosition) override
    {
        // The posted work runs to its end before the driver answers the menu, and so while the
        // command that opened it has not yet returned.
        m_meanwhile();
        m_driver.PumpUntilIdle();
        return m_driver.GetMenus().TrackPopupMenu(menu, point, owner, chosenMenu, chosenPosition);
    }

private:
    Platform::Headless::CHeadlessDriver& m_driver;
    std::function<void()> m_meanwhile;
};

TEST_F(MIDILearnMenuTest, AZoomPostedWhileTheMenuIsOpenReloadsTheSkinOnceItClosed)
{
    OpenWithSkinNaming(kGain);
    double scaleWhileOpen = 0.0;
    {
        // The inner block ends the provider's life before the checks. The lambda pumps by itself
        // so that the scale is read after the zoom had its chance to run, but with the menu still
        // open.
        const CMenuWhilePostedWorkRuns menu(driver, [&] {
            editor.SetZoomPercent(150);
            driver.PumpUntilIdle();
            scaleWhileOpen = editor.GetScaleFactor();
        });
        Choose(kGain, kControlSettings);
    }
    // The scale must still be 1.0 with the menu open; 150 percent becomes 1.5 by the time Choose
    // has returned.
    EXPECT_EQ(scaleWhileOpen, 1.0);
    EXPECT_DOUBLE_EQ(editor.GetScaleFactor(), 1.5);
    // The reload made the menus anew.
    ASSERT_NE(editor.FindMIDISetupCommand(kGain), nullptr);
    // Control Settings was picked on the command from before the reload; the new command starts
    // without a dialog.
    EXPECT_EQ(editor.FindMIDISetupCommand(kGain)->GetSetupDialog(), nullptr);
}

TEST_F(MIDILearnMenuTest, OnlyTheSkinsOwnEditsOfPublishedMIDISettingsDetachThem)
{
    OpenWithSkinNaming("midi.input1.cc;midi.output0.cc");
    // The plug-in's own change (a preset following the defaults) reaches the skin at its next
    // refresh and leaves the choice alone.
    Input(1).SetNumber(40);
    Output(0).SetNumber(41);
    driver.AdvanceClock(50);
    driver.PumpUntilIdle();
    EXPECT_TRUE(inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());

    auto& skin = editor.GetSkinWindow().GetSkinUI();
    for (auto [name, flag] : {std::pair{"midi.input1.cc", &inputDefault}, std::pair{"midi.output0.cc", &outputDefault}}) {
        auto* param = Objects().GetParam(name, false);
        ASSERT_NE(param, nullptr) << name;
        // The capture marks the change as an edit made in the skin, unlike the numbers set
        // directly on the controller above.
        skin.BeginCapture();
        param->SetValue(12);
        skin.EndCapture();
        EXPECT_FALSE(flag->GetValue()) << name;
    }
    // The skin's edit must also arrive in the controller, replacing the 40 set there before.
    EXPECT_EQ(Input(1).GetNumber(), 12);
}

} // namespace
} // namespace ZorvikTest
