/*
 * Drives the MIDI and automation setup window of one parameter through real window messages and
 * checks it against the setting it edits. The fixture opens the window over a host window, and the
 * tests click, type and choose in its controls, or change the setting and the incoming message
 * from outside. Changes made outside reach the controls when the message queue is pumped, so those
 * tests pump before they look. A counting capture shows whether edits are bracketed by gestures
 * that are closed again.
 */
#include "PluginEditor/SettingsDialogFixture.h"

#include "Zorvik/Audio/Plugin/Editor/CGUIControlSetupDialog.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/IFont.h"
#include "Zorvik/Graphics/IFontDescription.h"

#include "NotificationCounter.h"

#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/WindowState.h"

#include <thread>

namespace ZorvikTest {
namespace {

using Zorvik::Audio::Plugin::CGUIControlSetupDialog;
using Zorvik::Audio::Plugin::CMIDICCSetting;

// The owner's edit bracket: counts the gestures and how deep they nest.
class CCountingCapture : public Zorvik::Core::ICapture {
public:
    Zorvik::Core::IEventProvider* GetBeginCaptureEvent() override { return &m_begin; }
    Zorvik::Core::IEventProvider* GetEndCaptureEvent() override { return &m_end; }
    bool IsCaptured() const override { return depth > 0; }
    void BeginCapture() override
    {
        ++begins;
        ++depth;
    }
    // A depth of 0 after an edit means that each begin had its end; the number of begins is kept
    // apart, so a missing gesture is not mistaken for a balanced one.
    void EndCapture() override { --depth; }

    int begins = 0;
    int depth = 0;

private:
    Zorvik::Core::CEventProvider m_begin;
    Zorvik::Core::CEventProvider m_end;
};

// A text of the window and whether it is drawn bold.
struct CLabel {
    std::string text;
    bool bold;
    // Lets the tests compare whole vectors of labels, order included.
    bool operator==(const CLabel&) const = default;
};

// The setup window of a parameter "Gain" from -60 to 12 dB, over the fixture's host window.
class ControlSetupDialogTest : public CSettingsDialogFixture {
protected:
    ControlSetupDialogTest()
    {
        description.SetName("Gain");
        description.SetUnit("dB");
        description.SetMin(-60);
        description.SetMax(12);
    }
    // The window is made from the members of this class and sits over the host of the base class,
    // so it goes before any of them.
    ~ControlSetupDialogTest() override { setup.reset(); }

    CGUIControlSetupDialog& OpenSetup(bool isOutput)
    {
        // Assigning the new window straight away would construct it while the old one still
        // existed; the reset makes sure that there is one at a time.
        setup.reset();
        setup = std::make_unique<CGUIControlSetupDialog>(setting, message, description, gestures, isOutput);
        EXPECT_TRUE(setup->Create(host));
        setup->Show(true);
        driver.PumpUntilIdle();
        return *setup;
    }
    std::vector<CLabel> Labels()
    {
        std::vector<CLabel> labels;
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> children(
            setup->GetContentAdapter().GetRootLightWidget()->CreateChildrenIterator());
        // Children that are not text widgets fail the cast and are skipped, so the list holds the
        // texts in child order. A font weight of 700 or more counts as bold.
        for (children->MoveToBegin(); !children->IsAtEnd(); children->MoveNext())
            if (auto* text = dynamic_cast<Zorvik::GUI::LightWidgets::CTextLightWidget*>(children->GetItem()))
                labels.push_back(
                    CLabel{text->m_text.GetValue(), text->m_drawer.GetFont()->GetDescription().GetWeight() >= 700});
        return labels;
    }
    static std::string WindowText(Platform::HWND window)
    {
        char text[128] = {};
        Platform::GetWindowText(window, text, sizeof text);
        return text;
    }
    std::string ShownResponse()
    {
        // The combo box gives the index of its selection first and then the text of that item.
        // With nothing selected the index is -1, no text is copied, and the zeroed buffer yields
        // an empty string.
        const Platform::HWND list = setup->GetControls().response->GetSystemObject();
        const auto selection = Platform::SendMessage(list, Platform::CB_GETCURSEL, 0, 0);
        char text[64] = {};
        Platform::SendMessage(list, Platform::CB_GETLBTEXT, static_cast<Platform::WPARAM>(selection),
                              reinterpret_cast<Platform::LPARAM>(text));
        return text;
    }

    Zorvik::DataModel::Objects::CParamInfo description;
    CMIDICCSetting setting;
    CCountingCapture gestures;
    std::unique_ptr<CGUIControlSetupDialog> setup;
};

TEST_F(ControlSetupDialogTest, RowsHintsAndChannelRangeOfInputsAndOutputs)
{
    // An output has two labels more than an input, "Enable" and "Autom.", and its channel hint
    // starts at 1 instead of 0. The last field is the channel stored after "0" is typed.
    const struct {
        bool isOutput;
        std::vector<CLabel> labels;
        int channelStored;
    } cases[] = {
        {false,
         {{"Enable", true}, {"MIDI", true}, {"Channel", true}, {"(0-16)", false}, {"CC", true}, {"(0-127)", false},
          {"Control", true}, {"Response", true}, {"Control", true}, {"Min", true}, {"Control", true}, {"Max", true}},
         0},
        {true,
         {{"Enable", true}, {"Autom.", true}, {"Enable", true}, {"MIDI", true}, {"Channel", true}, {"(1-16)", false},
          {"CC", true}, {"(0-127)", false}, {"Control", true}, {"Response", true}, {"Control", true}, {"Min", true},
          {"Control", true}, {"Max", true}},
         1},
    };
    for (const auto& row : cases) {
        // Starts from a channel that neither case expects, so a 0 or 1 found later must come from
        // the typing.
        setting.SetChannel(5);
        auto& dialog = OpenSetup(row.isOutput);
        EXPECT_EQ(Labels(), row.labels) << row.isOutput;
        EXPECT_EQ(WindowText(dialog.GetSystemObject()), "\"Gain\" - MIDI & Automation Settings");
        EXPECT_EQ(dialog.GetControls().automation != nullptr, row.isOutput);
        EXPECT_EQ(WindowText(dialog.GetControls().learn->GetSystemObject()), "Learn");
        // The model's objects, one per field and "learn"; "automationEnabled" for outputs.
        for (const char* name : {"midiEnabled", "channel", "number", "curve", "min", "max", "learn"})
            EXPECT_NE(dialog.GetModel().GetObjects()->GetParam(name, false), nullptr) << name;
        EXPECT_EQ(dialog.GetModel().GetObjects()->GetParam("automationEnabled", false) != nullptr, row.isOutput);
        // Inputs accept 0 as it is. For outputs it lies below the range of 1 to 16 and is stored
        // as 1.
        Type(*dialog.GetControls().channel, "0");
        EXPECT_EQ(setting.GetChannel(), row.channelStored) << row.isOutput;
    }
}

TEST_F(ControlSetupDialogTest, TheResponseShownFollowsTheParameterDirection)
{
    // The same stored curve reads the other way round for an output: 0 is "Fast 5" for an input
    // and "Slow 5" for an output, 12 is the reverse, and 6 is "Linear" for both.
    for (auto [isOutput, curve, shown] : {std::tuple{false, 0, "Fast 5"}, std::tuple{true, 0, "Slow 5"},
                                          std::tuple{false, 6, "Linear"}, std::tuple{true, 6, "Linear"},
                                          std::tuple{false, 12, "Slow 5"}, std::tuple{true, 12, "Fast 5"}}) {
        setting.SetCurve(curve);
        OpenSetup(isOutput);
        EXPECT_EQ(ShownResponse(), shown) << isOutput << " " << curve;
    }
    // Choosing an item stores its index.
    Choose(*setup->GetControls().response, 9);
    // The window left open by the loop is that of an output, and still the index arrives as 9: the
    // direction alters the names shown, not the number stored.
    EXPECT_EQ(setting.GetCurve(), 9);
}

TEST_F(ControlSetupDialogTest, EditsGoToTheSettingInsideAGestureAndChangesElsewhereShowAtOnce)
{
    auto& dialog = OpenSetup(true);
    CNotificationCounter changes;
    dialog.GetChangedEvent()->AddListener(&changes);
    Click(*dialog.GetControls().midi);
    EXPECT_TRUE(setting.IsMIDIEnabled());
    EXPECT_EQ(changes.count, 1);
    // One click makes one complete gesture: begun once, and back at depth 0 when the click is
    // done.
    EXPECT_EQ(gestures.begins, 1);
    EXPECT_EQ(gestures.depth, 0);
    Click(*dialog.GetControls().automation);
    EXPECT_TRUE(setting.IsAutomationEnabled());
    EXPECT_EQ(changes.count, 2);

    // Changed elsewhere: the controls follow, and it is no edit of the dialog's.
    setting.EnableMIDI(false);
    setting.SetNumber(74);
    setting.SetCurve(6);
    driver.PumpUntilIdle();
    EXPECT_FALSE(dialog.GetControls().midi->IsChecked());
    EXPECT_STREQ(dialog.GetControls().number->GetText(), "74");
    EXPECT_EQ(ShownResponse(), "Linear");
    // Still the two clicks from above; the three changes made on the setting raised no event of
    // the dialog.
    EXPECT_EQ(changes.count, 2);
    // The counter is a local of this test, while the dialog lives until the fixture is destroyed.
    dialog.GetChangedEvent()->RemoveListener(&changes);
}

TEST_F(ControlSetupDialogTest, LearnFillsTheBoxesUntilReleasedOrClosed)
{
    auto& dialog = OpenSetup(false);
    Click(*dialog.GetControls().learn);
    EXPECT_TRUE(dialog.GetControls().learn->IsChecked());
    message.SetChannel(3);
    message.SetNumber(21);
    // The learned channel and number appear in the boxes once the queue has been worked off.
    driver.PumpUntilIdle();
    EXPECT_STREQ(dialog.GetControls().channel->GetText(), "3");
    EXPECT_STREQ(dialog.GetControls().number->GetText(), "21");

    // Escape closes the window with "Learn" down: what comes later changes nothing.
    Platform::SetFocus(dialog.GetSystemObject());
    driver.TypeKey(Platform::VK_ESCAPE);
    driver.PumpUntilIdle();
    ASSERT_FALSE(dialog.IsCreated());
    // Closing releases "Learn" in the model too, which is why the number 40 sent next does not
    // replace the learned 21.
    EXPECT_EQ(dialog.GetModel().GetObjects()->GetParam("learn", false)->GetValue(), 0.0);
    message.SetNumber(40);
    EXPECT_EQ(setting.GetNumber(), 21);
    // Closing in the middle of learning leaves no gesture open on the owner's side.
    EXPECT_EQ(gestures.depth, 0);

    // Made again on the same object, with its controls anew.
    ASSERT_TRUE(dialog.Create(host));
    dialog.Show(true);
    driver.PumpUntilIdle();
    // Twelve is the number of labels listed for an input in the rows test, so making the window
    // again neither doubles nor loses any.
    EXPECT_EQ(Labels().size(), 12u);
    EXPECT_FALSE(dialog.GetControls().learn->IsChecked());
    // The number is read back from the setting, which kept 21 while the window was closed.
    EXPECT_STREQ(dialog.GetControls().number->GetText(), "21");
    Type(*dialog.GetControls().number, "33");
    EXPECT_EQ(setting.GetNumber(), 33);
}

// Records the thread it runs on.
struct CThreadRecorder : Zorvik::Core::ICommand {
    bool Execute() override
    {
        threads.push_back(std::this_thread::get_id());
        return true;
    }
    std::vector<std::thread::id> threads;
};

TEST_F(ControlSetupDialogTest, ASettingChangedOnAnotherThreadReachesTheControlsOnTheWindowsThread)
{
    auto& dialog = OpenSetup(false);
    auto* number = dialog.GetModel().GetObjects()->GetParam("number", false);
    CThreadRecorder recorder;
    number->GetValueChangedEvent()->AddListener(&recorder);
    // A state the host loads on its own thread while the window is open.
    std::thread([this] { setting.SetNumber(42); }).join();
    // The writing thread has already been joined, so a listener called directly from it would have
    // left an entry by now.
    EXPECT_TRUE(recorder.threads.empty());
    driver.PumpUntilIdle();
    // A single entry with this thread's id shows both that the change was passed on once and where
    // it was told.
    EXPECT_EQ(recorder.threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_STREQ(dialog.GetControls().number->GetText(), "42");
    number->GetValueChangedEvent()->RemoveListener(&recorder);
}

} // namespace
} // namespace ZorvikTest
