/*
 * Runs the plug-in I/O window modally over a fake processor and clicks through it with the
 * headless driver. ShowModal blocks, so each test passes a script that works on the window while
 * it is open; the answer and the channel map are checked there or after the run. The map belongs
 * to the fixture and is edited directly by the window, which lets changes be seen at once and
 * outlive the window. List positions are offset from the values they stand for: a count of n is
 * item n + 1 and a host channel with index n is item n + 1, because "Automatic" and "None" come
 * first.
 */
#include "Zorvik/Audio/PluginHost/CAudioPluginIOWindow.h"

#include "FakeAudioPlugin.h"
#include "GUI/DialogDriving.h"
#include "GUI/TestWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using PluginHostTests::CFakeAudioProcessor;
using Zorvik::Audio::DSP::CProcessInfo;
using Zorvik::Audio::DSP::CProcessorIOMap;
using Zorvik::Audio::PluginHost::CAudioPluginIOWindow;
using ZorvikTest::CModalScript;

// Joins the texts of a list with "|", so that its whole content and order can be compared as one
// string.
std::string Items(Zorvik::GUI::Widgets::CDropDownListWidgetBase& list)
{
    std::string items;
    for (int index = 0; index < list.GetItemCount(); ++index) {
        char text[64] = {};
        Platform::SendMessage(list.GetSystemObject(), Platform::CB_GETLBTEXT, static_cast<Platform::WPARAM>(index),
                              reinterpret_cast<Platform::LPARAM>(text));
        items += std::string(items.empty() ? "" : "|") + text;
    }
    return items;
}

// The rows' enabled state, one letter a row: "e" enabled, "-" disabled.
std::string Enabled(CAudioPluginIOWindow& window, bool inputs)
{
    std::string rows;
    const int count = inputs ? window.GetInputRowsCount() : window.GetOutputRowsCount();
    for (int row = 0; row < count; ++row)
        rows += (inputs ? window.GetInputChannelList(row) : window.GetOutputChannelList(row))->IsEnabled() ? "e" : "-";
    return rows;
}

// A host window owning the I/O window of a plug-in of the configuration the test gives, on a
// host of 4 channels a side. The driver clicks into the window while it runs modally.
class CAudioPluginIOWindowTest : public ::testing::Test {
protected:
    CAudioPluginIOWindowTest()
    {
        // The window class must be registered before a window of it can be created. The widget
        // goes along as the creation parameter.
        CTestWidget::RegisterClass();
        host = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                        600, 400, nullptr, nullptr, nullptr, &hostWidget);
    }
    ~CAudioPluginIOWindowTest() override
    {
        // The window goes first, since a class cannot be unregistered while a window of it exists.
        Platform::DestroyWindow(host);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Runs the window on the map with the script; the answer of ShowModal.
    bool Run(const CProcessInfo& info, const std::function<void(CAudioPluginIOWindow&)>& script)
    {
        CFakeAudioProcessor processor(info);
        CAudioPluginIOWindow window(map, processor, 4, 4);
        // The script must be set up before ShowModal, which does not return while the window is
        // open. Pumping first lets pending messages be handled before the script looks at the
        // controls.
        CModalScript modal([&] {
            driver.PumpUntilIdle();
            script(window);
        });
        const bool answer = window.ShowModal(&hostWidget);
        // Read while the window object still exists, so it tells whether the modal run itself took
        // the system window down and not the destructor.
        closed = !Platform::IsWindow(modal.window);
        return answer;
    }
    bool RunStereo(const std::function<void(CAudioPluginIOWindow&)>& script) { return Run(CProcessInfo(2, 2), script); }

    void Click(Zorvik::GUI::CWidgetRoot& widget) { ZorvikTest::ClickControl(driver, widget); }
    void Choose(Zorvik::GUI::CWidgetRoot& list, int item) { ZorvikTest::ChooseItem(driver, list, item); }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget hostWidget;
    Platform::HWND host = nullptr;
    // Starts out automatic on both sides and is kept between the runs of one test, so tests with
    // several runs put back what they changed.
    CProcessorIOMap map;
    // Whether the last run's window was gone when its modal run ended.
    bool closed = false;
};

TEST_F(CAudioPluginIOWindowTest, AStereoPluginOnAFourChannelHostOffersItsCountsAndTheHostsChannels)
{
    RunStereo([&](CAudioPluginIOWindow& window) {
        EXPECT_EQ(Platform::GetWindow(window.GetSystemObject(), Platform::GW_OWNER), host);

        EXPECT_TRUE(window.IsShown());
        // The number in brackets is the plug-in's own count, which applies while the map is
        // automatic.
        EXPECT_EQ(Items(window.GetInputsList()), "Automatic (2)|0 Inputs|1 Input|2 Inputs");
        EXPECT_EQ(window.GetInputsList().GetSelection(), 0);
        EXPECT_EQ(Items(window.GetOutputsList()), "Automatic (2)|0 Outputs|1 Output|2 Outputs");
        ASSERT_EQ(window.GetInputRowsCount(), 2);
        ASSERT_EQ(window.GetOutputRowsCount(), 2);
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(Items(*window.GetInputChannelList(row)), "None|Channel 1|Channel 2|Channel 3|Channel 4") << row;
            EXPECT_EQ(Items(*window.GetOutputChannelList(row)), "None|Channel 1|Channel 2|Channel 3|Channel 4") << row;
        }
        EXPECT_EQ(Enabled(window, true), "--") << "automatic";
        EXPECT_EQ(Enabled(window, false), "--");
        EXPECT_FALSE(window.GetInputChannelsLabel()->IsEnabled());
        EXPECT_FALSE(window.GetOutputChannelsLabel()->IsEnabled());
    });
}

TEST_F(CAudioPluginIOWindowTest, ACountEnablesItsRowsAndChoicesInARowWriteTheMap)
{
    const bool confirmed = RunStereo([&](CAudioPluginIOWindow& window) {
        // Item 2 is "1 Input": the first row becomes usable, and the second stays visible but
        // disabled.
        Choose(window.GetInputsList(), 2);
        EXPECT_EQ(map.GetInputsCount(), 1);
        EXPECT_EQ(Enabled(window, true), "e-") << "1 Input";
        EXPECT_EQ(Enabled(window, false), "--");
        EXPECT_TRUE(window.GetInputChannelsLabel()->IsEnabled());
        EXPECT_EQ(window.GetInputChannelList(0)->GetSelection(), 1) << "Channel 1 feeds the first input";

        // Item 3 is "2 Inputs". Item 4 of a channel list is "Channel 4", stored as index 3, and
        // item 0 is "None", stored as -1.
        Choose(window.GetInputsList(), 3);
        Choose(*window.GetInputChannelList(0), 4);
        Choose(*window.GetInputChannelList(1), 0);
        // Going down to 0 outputs and back to 2 leaves both outputs without a channel; they do not
        // return to channels 1 and 2. Only the second is then given one, which is why output 1 is
        // expected at -1.
        Choose(window.GetOutputsList(), 1);
        EXPECT_EQ(Enabled(window, false), "--") << "0 Outputs";
        EXPECT_FALSE(window.GetOutputChannelsLabel()->IsEnabled());
        Choose(window.GetOutputsList(), 3);
        Choose(*window.GetOutputChannelList(1), 3);
        Click(window.GetMuteBox());
        Click(window.GetOkButton());
    });
    EXPECT_TRUE(confirmed);
    // Filled after the window has closed, so it holds the final map. The mute flag is compared as
    // 1 because the fields are integers.
    const struct {
        const char* what;
        int actual;
        int expected;
    } rows[] = {
        {"inputs", map.GetInputsCount(), 2},   {"input 1 from channel 4", map.GetInputMap(0), 3},
        {"input 2 from none", map.GetInputMap(1), -1}, {"outputs", map.GetOutputsCount(), 2},
        {"output 1 none, grown from 0", map.GetOutputMap(0), -1},    {"output 2 to channel 3", map.GetOutputMap(1), 2},
        {"muted", map.GetMuteUnusedChannels(), 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

TEST_F(CAudioPluginIOWindowTest, RefillingTheListsLeavesTheMapAsItWas)
{
    // Index 6 would be channel 7, which a host of 4 channels does not have; index 2 is channel 3
    // and can be shown.
    map.SetInputsCount(2);
    map.SetInputMap(0, 6);
    map.SetInputMap(1, 2);
    RunStereo([&](CAudioPluginIOWindow& window) {
        EXPECT_EQ(Items(window.GetInputsList()).substr(0, 10), "Automatic|") << "no count while the map has one";
        EXPECT_EQ(window.GetInputsList().GetSelection(), 3);
        // Past the host's channels the row shows "None", and the map keeps its entry.
        EXPECT_EQ(window.GetInputChannelList(0)->GetSelection(), 0);
        EXPECT_EQ(window.GetInputChannelList(1)->GetSelection(), 3);
        // Changing the outputs and then updating the rows by hand both refresh the lists. Neither
        // may write the "None" shown for input 1 back into the map, or the 6 would be lost.
        Choose(window.GetOutputsList(), 2);
        window.UpdateChannelRows();
        EXPECT_EQ(map.GetInputMap(0), 6);
        EXPECT_EQ(map.GetInputMap(1), 2);
    });
}

TEST_F(CAudioPluginIOWindowTest, OnlyOkAnswersTrue)
{
    const std::vector<std::pair<const char*, std::function<void(CAudioPluginIOWindow&)>>> closings = {
        {"Ok", [&](CAudioPluginIOWindow& window) { Click(window.GetOkButton()); }},
        {"Return", [&](CAudioPluginIOWindow& window) {
             // The focus is on a list, so Return has to reach the Ok button from another control.
             window.GetInputsList().SetFocus(true);
             driver.TypeKey(Platform::VK_RETURN);
             driver.PumpUntilIdle();
         }},
        {"Cancel", [&](CAudioPluginIOWindow& window) { Click(window.GetCancelButton()); }},
        {"Escape", [&](CAudioPluginIOWindow& window) {
             // The focus is on Ok, so Escape has to cancel even from there.
             window.GetOkButton().SetFocus(true);
             driver.TypeKey(Platform::VK_ESCAPE);
             driver.PumpUntilIdle();
         }},
        {"close box", [&](CAudioPluginIOWindow& window) {
             Platform::SendMessage(window.GetSystemObject(), Platform::WM_CLOSE, 0, 0);
             driver.PumpUntilIdle();
         }},
    };
    for (const auto& [name, close] : closings) {
        // A std::string makes the comparisons below compare text; the name itself is a plain
        // pointer.
        const std::string closing = name;
        // The capture names close explicitly because C++17 does not let a lambda capture a
        // structured binding directly.
        EXPECT_EQ(RunStereo([&, &close = close](CAudioPluginIOWindow& window) {
                      Click(window.GetMuteBox());
                      close(window);
                  }),
                  closing == "Ok" || closing == "Return")
            << name;
        EXPECT_TRUE(closed) << name;
        EXPECT_TRUE(map.GetMuteUnusedChannels()) << name << ": the map is edited whatever the outcome";
        // Each run clicks the mute box once, so the flag must be off again for the next click to
        // turn it on.
        map.SetMuteUnusedChannels(false);
    }
}

TEST_F(CAudioPluginIOWindowTest, ChannelRowsAreMadeForTheFirst64ChannelsOnly)
{
    // With 300 inputs there are 64 rows but 302 list items: "Automatic" and the counts 0 to 300.
    // Only the start of that long list is compared.
    const struct {
        int inputs;
        int outputs;
        int inputRows;
        int outputRows;
        const char* firstInputItems;
    } cases[] = {
        {0, 2, 0, 2, "Automatic (0)|0 Inputs"},
        {300, 65, 64, 64, "Automatic (300)|0 Inputs|1 Input|2 Inputs|3 Inputs"},
    };
    for (const auto& row : cases) {
        Run(CProcessInfo(row.inputs, row.outputs), [&](CAudioPluginIOWindow& window) {
            EXPECT_EQ(window.GetInputRowsCount(), row.inputRows) << row.inputs;
            EXPECT_EQ(window.GetOutputRowsCount(), row.outputRows) << row.outputs;
            EXPECT_EQ(Items(window.GetInputsList()).substr(0, std::string(row.firstInputItems).size()),
                      row.firstInputItems);
            EXPECT_EQ(window.GetInputsList().GetItemCount(), row.inputs + 2) << "every count stays on offer";
            // The last item is the full count: item 301 is "300 Inputs", and with no inputs item 1
            // is "0 Inputs". All rows there are become enabled, which for 0 rows is an empty
            // string.
            Choose(window.GetInputsList(), row.inputs + 1);
            EXPECT_EQ(map.GetInputsCount(), row.inputs);
            EXPECT_EQ(Enabled(window, true), std::string(static_cast<std::size_t>(row.inputRows), 'e'));
        });
        // Back to automatic, since a count left in the map would remove the number from "Automatic
        // (300)" in the next case.
        map.SetInputsCount(-1);
    }
}

} // namespace
