/*
 * Drives the audio I/O window of a plug-in slot through its modal run and checks what the slot
 * holds afterwards. Connect builds the model, the action and the loaded plug-in; Edit then opens
 * the window, lets a script work it and returns its title. A store counter on the slot's change
 * event, the slot's channel map and the pointer to the running plug-in together tell whether an
 * edit was taken. A changed map closed with Ok is stored once and loads the plug-in again; Cancel,
 * Escape or an unchanged map leaves things as they were.
 */
#include "SlotWindowFixture.h"
#include "TestVst2Module.h"

#include "GUI/DialogDriving.h"

#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/PluginHost/CAudioPluginIOWindow.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

using namespace PluginHostTests;
using Zorvik::Audio::PluginHost::CAudioPluginIOWindow;
using ZorvikTest::CModalScript;

namespace {

// A slot in a skin window holding the test plug-in, on a host connected with 4 inputs and 2
// outputs; the driver works the I/O window while it runs modally.
class CSlotAudioIOTest : public CSlotWindowFixture {
protected:
    CSlotAudioIOTest() { slot->GetValueChangedEvent()->AddListener(&countStore); }
    // The slot belongs to the base fixture and outlives countStore, so the listener is taken off
    // before this class's members go.
    ~CSlotAudioIOTest() override { slot->GetValueChangedEvent()->RemoveListener(&countStore); }

    // The connected counts the model has, then the action and the plug-in in its slot.
    void Connect(bool inputs = true, bool outputs = true)
    {
        for (auto [id, count, wanted] : {std::tuple{"dsp.connected_inputs_count", 4.0, inputs},
                                         std::tuple{"dsp.connected_outputs_count", 2.0, outputs}}) {
            if (!wanted)
                continue;
            auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetMax(64.0);
            param->SetValue(count);
            model.AddCaptureParam(id, param, nullptr, true);
        }
        // The parameters have to be in the model by now, because Make connects the action to what
        // it finds there.
        Make();
        const std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue> loadedValue =
            LoadVst2Value(module.GetPath());
        // A fatal check leaves this helper only; the calling test goes on.
        ASSERT_NE(loadedValue, nullptr);
        slot->SetValue(*loadedValue);
        // Putting the plug-in into the slot fires the change event, so the count starts again from
        // here.
        stores = 0;
    }
    // Runs the handler with the script working the window; the window's title, empty when none
    // opened.
    std::string Edit(const std::function<void(CAudioPluginIOWindow&)>& script)
    {
        std::string title;
        // The lambda names modal while modal is still being built, which works because it runs
        // later, inside the modal loop that EditAudioIO enters.
        CModalScript modal([&] {
            driver.PumpUntilIdle();
            auto* window = dynamic_cast<CAudioPluginIOWindow*>(Zorvik::GUI::GetWindowBaseOfWindow(modal.window));
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(Platform::GetWindow(modal.window, Platform::GW_OWNER), skinWindow.GetSystemObject());
            title = window->GetTitle();
            script(*window);
        });
        // Returns once the script has closed the window. If no window opens, the script does not
        // run and the title stays empty.
        action->EditAudioIO();
        return title;
    }
    void Click(Zorvik::GUI::CWidgetRoot& widget) { ZorvikTest::ClickControl(driver, widget); }
    void Choose(Zorvik::GUI::CWidgetRoot& list, int item) { ZorvikTest::ChooseItem(driver, list, item); }
    // Looked up afresh at each call, because storing a new map replaces the running plug-in and an
    // older reference would dangle.
    Zorvik::Audio::Plugin::IAudioProcessor::Param& FirstParam()
    {
        return *action->GetRunningPlugin()->GetAudioProcessor().GetParams().GetAt(0);
    }
    const Zorvik::Audio::DSP::CProcessorIOMap& SlotMap()
    {
        // The const is cast away just to ask for the interface; the map is only read. The type in
        // the cast below must be the one the GUID names.
        auto& value = const_cast<Zorvik::DataModel::Objects::IDynamicPropertyValue&>(slot->GetValue());
        return static_cast<Zorvik::Audio::PluginHost::IAudioPluginPropertyValue*>(
                   value.GetInterface(Zorvik::Audio::PluginHost::IAudioPluginPropertyValue::InterfaceGUID))
            ->GetIOMap();
    }

    CTestVst2Module module{"TestVst2"};
    int stores = 0;
    Zorvik::Core::TCommand<CSlotAudioIOTest, void> countStore{this, &CSlotAudioIOTest::CountStore};

private:
    void CountStore() { ++stores; }
};

TEST_F(CSlotAudioIOTest, OkWithAChangedMapReloadsThePluginWithItsStateAndTheNewMap)
{
    Connect();
    ASSERT_TRUE(action->CanEditAudioIO());
    // Kept for comparison only: after the reload it may point to a plug-in that is gone.
    Zorvik::Audio::Plugin::IAudioPlugin* before = action->GetRunningPlugin();
    FirstParam().SetValue(0.25);
    editor.Take();
    const std::string title = Edit([&](CAudioPluginIOWindow& window) {
        ASSERT_EQ(window.GetInputRowsCount(), 2);
        EXPECT_EQ(window.GetInputChannelList(0)->GetItemCount(), 5) << "None and the larger host count, 4";
        // The output side offers five items as well, though the host has just 2 outputs.
        EXPECT_EQ(window.GetOutputChannelList(0)->GetItemCount(), 5);
        // Item 2 asks for one input, as the count checked below shows; item 0 stands for the unset
        // count, -1.
        Choose(window.GetInputsList(), 2);
        // None is item 0, so item 3 is the third channel, which the map holds as index 2.
        Choose(*window.GetInputChannelList(0), 3);
        Click(window.GetOkButton());
    });
    EXPECT_EQ(title, "Test Plug Audio I/O");
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(slot->IsCaptured());
    EXPECT_EQ(SlotMap().GetInputsCount(), 1);
    EXPECT_EQ(SlotMap().GetInputMap(0), 2) << "the first input from the host's third channel";
    ASSERT_NE(action->GetRunningPlugin(), nullptr);
    EXPECT_NE(action->GetRunningPlugin(), before) << "the plug-in is loaded again";
    EXPECT_DOUBLE_EQ(FirstParam().GetValue(), 0.25) << "with its state";
    EXPECT_EQ(action->GetRunningPlugin()->GetAudioProcessor().GetIOConfiguration().GetInputs().GetCount(), 1);
    EXPECT_EQ(loaded->GetValue(), 1.0);
}

TEST_F(CSlotAudioIOTest, OnlyOkWithAChangedMapStoresIt)
{
    Connect();
    custom->SetValue("Lead Verb");
    const struct {
        const char* closing;
        // Item 0 keeps the -1 the slot already has, so Ok finds no change to store. Items 2 and 3
        // do make a change, which Cancel and Escape have to drop.
        int countItem;
    } cases[] = {
        {"Cancel", 2},
        {"Ok", 0},
        {"Escape", 3},
    };
    Zorvik::Audio::Plugin::IAudioPlugin* running = action->GetRunningPlugin();
    for (const auto& row : cases) {
        const std::string title = Edit([&](CAudioPluginIOWindow& window) {
            Choose(window.GetInputsList(), row.countItem);
            if (std::string(row.closing) == "Escape") {
                // A key goes to the focused control, so one inside the window gets the focus
                // before Escape is typed.
                window.GetOkButton().SetFocus(true);
                driver.TypeKey(Platform::VK_ESCAPE);
                driver.PumpUntilIdle();
                return;
            }
            Click(std::string(row.closing) == "Ok" ? window.GetOkButton() : window.GetCancelButton());
        });
        EXPECT_EQ(title, "Lead Verb Audio I/O") << row.closing;
        // The counter is not reset between rows, so a store in an earlier row would show here too.
        EXPECT_EQ(stores, 0) << row.closing;
        EXPECT_EQ(SlotMap().GetInputsCount(), -1) << row.closing;
        EXPECT_EQ(action->GetRunningPlugin(), running) << row.closing;
    }
}

TEST_F(CSlotAudioIOTest, WithoutBothConnectedCountsNothingOpens)
{
    const struct {
        bool inputs;
        bool outputs;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& row : cases) {
        Connect(row.inputs, row.outputs);
        EXPECT_FALSE(action->CanEditAudioIO()) << row.inputs;
        EXPECT_EQ(Edit([](CAudioPluginIOWindow&) {}), "") << row.inputs;
        // Without this teardown the inputs count of the first row would still be there when the
        // second adds the outputs count, and both would be present. The action is disconnected
        // before its parameters are removed.
        action->Disconnect();
        action.reset();
        for (const char* id : {"dsp.connected_inputs_count", "dsp.connected_outputs_count"})
            model.GetObjects()->RemoveObject(id);
    }
}

} // namespace
