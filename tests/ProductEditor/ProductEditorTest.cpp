#include "ProductEditor/GainEditorLayout.h"
#include "VSTPlugin/VstTestHost.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"
#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"
#include "AllocationCounter.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Zorvik/Audio/Plugin/TAudioPluginConfig.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/CEndingThreads.h"
#include "Zorvik/System/CSingleThreadInvoker.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Platform::Headless::CHeadlessDriver;
using namespace GainEditorLayout;

constexpr int kGainIndex = 1;
// The host's window on the virtual screen.
constexpr int kHostX = 100, kHostY = 80;

bool IsBright(std::uint32_t pixel)
{
    return (pixel & 0xFF) > 0xD0 && ((pixel >> 8) & 0xFF) > 0xD0 && ((pixel >> 16) & 0xFF) > 0xD0;
}

// The product linked into this program, with the example installed as the program's data
// folder, made as a host makes it through the module's entry and hosted on the headless
// back-end: opened, at 48 kHz in blocks of 480, resumed.
class ProductEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect));
        host.Dispatch(Vst2::effOpen);
        host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        host.Dispatch(Vst2::effSetBlockSize, 0, kBlock);
        host.Dispatch(Vst2::effMainsChanged, 0, 1);
        hostWindow = driver.CreateHostWindow(kHostX, kHostY, 400, 260);
    }
    void TearDown() override
    {
        if (host.GetEffect() != nullptr)
            host.Dispatch(Vst2::effEditClose);
        host.Unload();
        WaitForTheInstancesLog();
        Platform::DestroyWindow(hostWindow);
    }

    // The instance's log goes on the log's own thread once its script has ended: the driver's
    // home goes after that.
    static void WaitForTheInstancesLog()
    {
        Zorvik::System::CEndingThreads::DestroyAll();
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    }

    bool OpenEditor()
    {
        Vst2::ERect* rect = nullptr;
        if (host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) != 1 || rect == nullptr)
            return false;
        if (host.Dispatch(Vst2::effEditOpen, 0, 0, hostWindow) != 1)
            return false;
        Idle();
        editorWindow = Platform::GetWindow(hostWindow, Platform::GW_CHILD);
        return editorWindow != nullptr;
    }
    // The host's idle calls over a few refreshes of the editor's timers.
    void Idle(int rounds = 4)
    {
        for (int round = 0; round < rounds; ++round) {
            driver.AdvanceClock(50);
            host.Dispatch(Vst2::effEditIdle);
            driver.PumpUntilIdle();
        }
    }
    // Blocks of a constant level on both channels, on the audio thread; answers the last
    // output sample.
    float Process(float level, int blocks)
    {
        std::vector<float> in(kBlock, level), outLeft(kBlock), outRight(kBlock);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        for (int block = 0; block < blocks; ++block)
            host.Process(inputs, outputs, kBlock);
        return outLeft.back();
    }
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(editorWindow, x, y); }
    // Whether the knob's light pointer passes 14 pixels out from its centre in the direction of
    // the gain: 0 dB straight up, -24 and +24 dB at the lower left and right. The film strip's
    // frame for the gain must be the one shown, so the skin's frame count must be the strip's.
    bool KnobPointsAt(double decibels) const
    {
        const double angle = (270.0 + decibels * 135.0 / 24.0) * M_PI / 180.0;
        return IsBright(Pixel(static_cast<int>(std::floor(kKnobCentreX + 14 * std::cos(angle))),
                              static_cast<int>(std::floor(kKnobCentreY + 14 * std::sin(angle)))));
    }
    // Whether the meter's segment at the level (dB) is lit: the lit colours are bright, the
    // unlit ones barely show over the recess. Segments are 2 pixels high with a gap of 1.
    bool MeterLitAt(double decibels) const
    {
        const int y = MeterRow(decibels);
        return ((Pixel(kMeterX + 7, y) >> 8) & 0xFF) > 0x80 || ((Pixel(kMeterX + 7, y - 1) >> 8) & 0xFF) > 0x80;
    }
    // The peak-hold marker: a white bar just under the level's row, over the meter.
    bool HoldMarkerAt(double decibels) const { return IsBright(Pixel(kMeterX + 7, MeterRow(decibels) - 1)); }
    bool ClipLit() const
    {
        const std::uint32_t pixel = Pixel(kClipX + 7, kClipY + 4);
        return ((pixel >> 16) & 0xFF) > 0xE0 && ((pixel >> 8) & 0xFF) < 0x60;
    }
    // The tip shown over the editor: a visible window of its own beside the host's.
    std::string ShownTip() const
    {
        for (Platform::HWND window = Platform::GetWindow(hostWindow, Platform::GW_HWNDFIRST); window != nullptr;
             window = Platform::GetWindow(window, Platform::GW_HWNDNEXT)) {
            if (window != hostWindow && Platform::IsWindowVisible(window)) {
                char text[256] = {};
                Platform::GetWindowText(window, text, sizeof text);
                return text;
            }
        }
        return "";
    }
    // The visible top-level window of that title, else null.
    Platform::HWND ShownWindowTitled(const std::string& title) const
    {
        for (Platform::HWND window = Platform::GetWindow(hostWindow, Platform::GW_HWNDFIRST); window != nullptr;
             window = Platform::GetWindow(window, Platform::GW_HWNDNEXT)) {
            char text[256] = {};
            Platform::GetWindowText(window, text, sizeof text);
            if (Platform::IsWindowVisible(window) && title == text)
                return window;
        }
        return nullptr;
    }
    float Gain() const { return host.GetEffect()->getParameter(host.GetEffect(), kGainIndex); }
    std::vector<int> HostEditCalls()
    {
        std::vector<int> calls;
        for (const auto& call : host.TakeCalls())
            if ((call.opcode == Vst2::audioMasterBeginEdit || call.opcode == Vst2::audioMasterAutomate ||
                 call.opcode == Vst2::audioMasterEndEdit) &&
                call.index == kGainIndex)
                calls.push_back(call.opcode);
        return calls;
    }

    static constexpr int kBlock = 480;
    CHeadlessDriver driver;
    Platform::HWND hostWindow = nullptr;
    Platform::HWND editorWindow = nullptr;
    // Last, so that the instance goes before the display it was shown on.
    ZorvikTest::CVstTestHost host;
};

// The example's skin loads with neither an error nor a warning (either would show a box), in
// the size of its panel, and shows its knob over the panel.
TEST_F(ProductEditor, TheExampleSkinLoadsCleanlyInTheSizeOfItsPanel)
{
    ASSERT_NE(0, host.GetEffect()->flags & Vst2::effFlagsHasEditor);
    Vst2::ERect* rect = nullptr;
    ASSERT_EQ(1, host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect));
    EXPECT_EQ(kWidth, rect->right - rect->left);
    EXPECT_EQ(kHeight, rect->bottom - rect->top);
    ASSERT_TRUE(OpenEditor());
    for (const auto& box : driver.GetMessageBoxes().GetShown())
        ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_TRUE(KnobPointsAt(0.0));
    EXPECT_FALSE(KnobPointsAt(12.0));
}

// "Save As User Default" from the preset box's menu, where the user's Default.preset cannot be
// written (a folder stands there): the user is told, as Save and Save As tell, and nothing is
// written in its place.
TEST_F(ProductEditor, SavingTheUserDefaultWhereItCannotBeWrittenTellsTheUser)
{
    // The user's presets folder as the process's settings hold it.
    namespace Plugin = Zorvik::Audio::Plugin;
    const std::filesystem::path presets =
        Plugin::TAudioPluginConfig<Plugin::CAudioPluginDllFilePaths>::GetInstance(
            ZorvikExt::VSTPlugin::GetPluginPackageInfo())
            .GetDataPaths()
            ->GetUserPresetsFolder();
    // What the test makes goes with it: the process's settings may name the home of an earlier test.
    std::filesystem::path made = presets / "Default.preset";
    while (!std::filesystem::exists(made.parent_path()))
        made = made.parent_path();
    std::filesystem::create_directories(presets / "Default.preset");
    ASSERT_TRUE(OpenEditor());
    constexpr int kPresetBoxX = 130, kPresetBoxY = 15;
    driver.Click(kHostX + kPresetBoxX, kHostY + kPresetBoxY);
    Idle();
    const auto menus = driver.GetMenus().GetShown();
    ASSERT_EQ(menus.size(), 1u);
    const auto item = std::find(menus[0].items.begin(), menus[0].items.end(), "Save As User Default");
    ASSERT_NE(item, menus[0].items.end());
    driver.GetMenus().AddChoice({static_cast<int>(item - menus[0].items.begin())});
    driver.Click(kHostX + kPresetBoxX, kHostY + kPresetBoxY);
    Idle();
    std::vector<std::string> boxes;
    for (const auto& box : driver.GetMessageBoxes().GetShown())
        boxes.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(boxes, std::vector<std::string>{"Save Preset Error: Could not save preset file."});
    EXPECT_TRUE(std::filesystem::is_directory(presets / "Default.preset"));
    std::filesystem::remove_all(made);
}

// A click on the knob's label opens the gain's MIDI menu, whose "Control Settings..." shows the
// gain's own MIDI window: a tool window of the host's.
TEST_F(ProductEditor, TheKnobsLabelOpensTheGainsMIDIMenuAndItsWindow)
{
    ASSERT_TRUE(OpenEditor());
    constexpr int kControlSettings = 3;
    driver.GetMenus().AddChoice({kControlSettings});
    driver.Click(kHostX + kLabelCentreX, kHostY + kLabelCentreY);
    Idle();
    const auto menus = driver.GetMenus().GetShown();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].items, (std::vector<std::string>{"MIDI Learn", "MIDI Unlearn", "Enable Automation",
                                                        "Control Settings...", "All Controls Settings..."}));
    const Platform::HWND window = ShownWindowTitled("\"Gain\" - MIDI & Automation Settings");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Platform::GetWindow(window, Platform::GW_OWNER), hostWindow);
    EXPECT_NE(Platform::GetWindowLongPtr(window, Platform::GWL_EXSTYLE) & Platform::WS_EX_TOOLWINDOW, 0);
}

// What the pages say of a right click: on the knob or on its value it opens no menu and gives
// the gain its default back (0 dB) in one touch of the host's; on the panel where no control
// lies it opens the editor's menu.
TEST_F(ProductEditor, ARightClickOnTheGainResetsItAndOnThePanelOpensTheMenu)
{
    ASSERT_TRUE(OpenEditor());
    Vst2::AEffect* effect = host.GetEffect();
    const struct {
        const char* what;
        int x, y;
    } controls[] = {{"the knob", kKnobCentreX, kKnobCentreY}, {"the value", kValueCentreX, kValueCentreY}};
    for (const auto& control : controls) {
        SCOPED_TRACE(control.what);
        effect->setParameter(effect, kGainIndex, 0.9f);
        Idle();
        host.TakeCalls();
        driver.Click(kHostX + control.x, kHostY + control.y, CHeadlessDriver::kRight);
        Idle();
        EXPECT_FLOAT_EQ(0.5f, Gain());
        EXPECT_TRUE(driver.GetMenus().GetShown().empty()) << "no menu";
        const std::vector<int> calls = HostEditCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(Vst2::audioMasterBeginEdit, calls.front());
        EXPECT_EQ(Vst2::audioMasterEndEdit, calls.back());
    }
    driver.Click(kHostX + 8, kHostY + 8, CHeadlessDriver::kRight);
    Idle();
    const auto menus = driver.GetMenus().GetShown();
    ASSERT_EQ(1u, menus.size());
    EXPECT_NE(menus[0].items.end(), std::find(menus[0].items.begin(), menus[0].items.end(), "About"));
}

// Dragging the knob up is one automation touch of the host's "Gain" and makes it louder.
TEST_F(ProductEditor, DraggingTheKnobUpRaisesTheHostsGainInOneTouch)
{
    ASSERT_TRUE(OpenEditor());
    Vst2::AEffect* effect = host.GetEffect();
    EXPECT_FLOAT_EQ(0.5f, effect->getParameter(effect, kGainIndex)) << "0 dB";
    host.TakeCalls();

    driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY);
    driver.PumpUntilIdle();
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY - 15);
    driver.PumpUntilIdle();
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    Idle();

    const float gain = effect->getParameter(effect, kGainIndex);
    EXPECT_GT(gain, 0.5f);
    const std::vector<int> calls = HostEditCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(Vst2::audioMasterBeginEdit, calls.front());
    EXPECT_EQ(Vst2::audioMasterEndEdit, calls.back());
    for (std::size_t i = 1; i + 1 < calls.size(); ++i)
        EXPECT_EQ(Vst2::audioMasterAutomate, calls[i]) << i;
    EXPECT_TRUE(KnobPointsAt(48.0 * gain - 24.0)) << "the knob turned with it";
    EXPECT_FALSE(KnobPointsAt(0.0));
    EXPECT_GT(Process(0.25f, 4), 0.26f) << "louder";
}

// A press and release on the knob or its value without motion, the pointer reported again at
// the release as an X server does, is no edit: +14.4 dB, between two of the knob's frames,
// stays, and the host hears of no touch.
TEST_F(ProductEditor, AClickWithoutMotionLeavesTheGainAndTouchesNothing)
{
    ASSERT_TRUE(OpenEditor());
    host.GetEffect()->setParameter(host.GetEffect(), kGainIndex, 0.8f);
    Idle();
    host.TakeCalls();
    for (auto [x, y] : {std::pair{kKnobCentreX, kKnobCentreY}, std::pair{kValueCentreX, kValueCentreY}}) {
        driver.MoveMouse(kHostX + x, kHostY + y);
        driver.PumpUntilIdle();
        driver.PressButton(CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
        driver.MoveMouse(kHostX + x, kHostY + y);
        driver.ReleaseButton(CHeadlessDriver::kLeft);
        Idle(25); // past the double-click time
        EXPECT_EQ(Gain(), 0.8f) << "at " << x << ", " << y;
        EXPECT_EQ(HostEditCalls(), std::vector<int>{}) << "at " << x << ", " << y;
    }
}

// A wheel notch steps the gain by one of the knob's frames, 0.5 dB, whether the knob or the
// value under it has the focus.
TEST_F(ProductEditor, AWheelNotchStepsTheKnobAndItsValueAlike)
{
    ASSERT_TRUE(OpenEditor());
    for (auto [x, y] : {std::pair{kKnobCentreX, kKnobCentreY}, std::pair{kValueCentreX, kValueCentreY}}) {
        host.GetEffect()->setParameter(host.GetEffect(), kGainIndex, 0.5f);
        driver.Click(kHostX + x, kHostY + y);
        Idle(25);
        driver.TurnWheel(1);
        Idle();
        EXPECT_NEAR(Gain(), 0.5 + 0.5 / 48.0, 1e-6) << "at " << x << ", " << y;
    }
}

// The host's automation turns the knob; an Alt-click sets 0 dB and reaches the host.
TEST_F(ProductEditor, HostAutomationTurnsTheKnobAndAltClickGivesZeroDecibels)
{
    ASSERT_TRUE(OpenEditor());
    Vst2::AEffect* effect = host.GetEffect();
    effect->setParameter(effect, kGainIndex, 1.0f);
    Idle();
    EXPECT_TRUE(KnobPointsAt(24.0));
    effect->setParameter(effect, kGainIndex, 0.0f);
    Idle();
    EXPECT_TRUE(KnobPointsAt(-24.0));
    host.TakeCalls();

    driver.PressKey(Platform::VK_MENU);
    driver.Click(kHostX + kKnobCentreX, kHostY + kKnobCentreY);
    driver.ReleaseKey(Platform::VK_MENU);
    Idle();
    EXPECT_FLOAT_EQ(0.5f, effect->getParameter(effect, kGainIndex));
    EXPECT_TRUE(KnobPointsAt(0.0));
    const std::vector<int> calls = HostEditCalls();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), Vst2::audioMasterAutomate));
}

// While audio plays the meter shows the output's peak; in silence it falls.
TEST_F(ProductEditor, TheMeterFollowsTheOutputPeakAndFallsInSilence)
{
    ASSERT_TRUE(OpenEditor());
    EXPECT_FALSE(MeterLitAt(-50));
    // -6 dB at 0 dB gain: lit up to -6 dB, not above.
    EXPECT_NEAR(0.5f, Process(0.5f, 20), 1e-5f);
    Idle();
    EXPECT_TRUE(MeterLitAt(-50));
    EXPECT_TRUE(MeterLitAt(-10));
    EXPECT_FALSE(MeterLitAt(-2));
    Process(0.0f, 20);
    Idle();
    EXPECT_FALSE(MeterLitAt(-50));
}

// The tip over the knob's column names the gain and reads its value as the text under the knob
// does, with the sign and the unit: 0.625 of -24..24 dB is +6 dB. It shows over the label, the
// knob and the value alike, though the knob and the value take the mouse.
TEST_F(ProductEditor, TheKnobsTipReadsTheGainWithItsSignAndUnit)
{
    ASSERT_TRUE(OpenEditor());
    host.GetEffect()->setParameter(host.GetEffect(), kGainIndex, 0.625f);
    EXPECT_NEAR(0.25 * std::pow(10.0, 6.0 / 20.0), Process(0.25f, 4), 1e-4) << "+6 dB";
    Idle();
    for (auto [x, y, over] : {std::tuple{kLabelCentreX, kLabelCentreY, "the label"},
                              std::tuple{kKnobCentreX, kKnobCentreY, "the knob"},
                              std::tuple{kValueCentreX, kValueCentreY, "the value"}}) {
        driver.MoveMouse(kHostX + 2, kHostY + 2);
        driver.PumpUntilIdle();
        EXPECT_EQ(ShownTip(), "") << "away from the column";
        driver.MoveMouse(kHostX + x, kHostY + y);
        driver.PumpUntilIdle();
        driver.MoveMouse(kHostX + x + 1, kHostY + y);
        driver.PumpUntilIdle();
        driver.AdvanceClock(1000);
        driver.PumpUntilIdle();
        EXPECT_EQ(ShownTip(), "Gain: +6.0 dB") << over;
    }
}

// The value under the knob: a double click opens the fine-edit box, where "-3" and Return set
// -3 dB in one touch of the host's "Gain"; the text shown is the one of that value, whichever way
// it was set.
TEST_F(ProductEditor, ADecibelValueTypedIntoTheFineEditBoxSetsTheGain)
{
    ASSERT_TRUE(OpenEditor());
    host.TakeCalls();
    driver.Click(kHostX + kValueCentreX, kHostY + kValueCentreY);
    driver.Click(kHostX + kValueCentreX, kHostY + kValueCentreY);
    driver.PumpUntilIdle();
    ASSERT_NE(Platform::GetFocus(), nullptr) << "the fine-edit box has the keyboard";
    driver.TypeText("-3");
    driver.TypeKey(Platform::VK_RETURN);
    Idle();
    EXPECT_NEAR((24.0 - 3.0) / 48.0, Gain(), 1e-6);
    const std::vector<int> calls = HostEditCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(Vst2::audioMasterBeginEdit, calls.front());
    EXPECT_EQ(Vst2::audioMasterEndEdit, calls.back());

    const auto valueBox = [this] {
        std::vector<std::uint32_t> pixels;
        for (int y = kValueCentreY - 8; y < kValueCentreY + 8; ++y)
            for (int x = kValueCentreX - 40; x < kValueCentreX + 40; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> typed = valueBox();
    host.GetEffect()->setParameter(host.GetEffect(), kGainIndex, 0.625f);
    Idle();
    EXPECT_NE(valueBox(), typed) << "+6.0 dB reads otherwise";
    host.GetEffect()->setParameter(host.GetEffect(), kGainIndex, static_cast<float>(21.0 / 48.0));
    Idle();
    EXPECT_EQ(valueBox(), typed);
}

// The instance closed by the host while the knob's fine-edit box is still up: the skin lets go of
// its parameters and frees them before its widgets go, and the box goes with the knob. The box
// must have let go of the Gain by then (AddressSanitizer tells otherwise).
TEST_F(ProductEditor, ClosingTheInstanceWithTheKnobsFineEditBoxUpTakesTheBoxAlong)
{
    ASSERT_TRUE(OpenEditor());
    driver.Click(kHostX + kKnobCentreX, kHostY + kKnobCentreY);
    driver.Click(kHostX + kKnobCentreX, kHostY + kKnobCentreY);
    driver.PumpUntilIdle();
    const Platform::HWND box = Platform::GetFocus();
    ASSERT_NE(box, nullptr) << "the fine-edit box has the keyboard";
    ASSERT_FALSE(Platform::IsChild(editorWindow, box));
    driver.TypeText("-3");
    host.Dispatch(Vst2::effEditClose);
    Idle();
    host.Close();
    EXPECT_FALSE(Platform::IsWindow(box));
}

// The peak-hold marker stays at the highest peak for a second of the editor's clock after the
// level fell, then falls back to the level shown.
TEST_F(ProductEditor, ThePeakHoldMarkerFallsBackASecondAfterThePeak)
{
    ASSERT_TRUE(OpenEditor());
    EXPECT_FALSE(HoldMarkerAt(-6));
    Process(0.5f, 20);
    Idle();
    EXPECT_TRUE(HoldMarkerAt(-6)) << "-6 dB at 0 dB gain";
    Process(0.0f, 20);
    Idle();
    EXPECT_FALSE(MeterLitAt(-50)) << "the meter fell";
    EXPECT_TRUE(HoldMarkerAt(-6)) << "the marker holds";
    Idle(16);
    EXPECT_FALSE(HoldMarkerAt(-6));
}

// Under the meter's scale, right-aligned with its numbers, stands its unit: light text where
// the panel is bare otherwise.
TEST_F(ProductEditor, TheMetersScaleNamesItsUnit)
{
    ASSERT_TRUE(OpenEditor());
    int lit = 0, left = kWidth;
    for (int y = kMeterY + kMeterHeight + 2; y < kMeterY + kMeterHeight + 14; ++y)
        for (int x = kMeterX - 34; x < kMeterX; ++x)
            if (((Pixel(x, y) >> 8) & 0xFF) > 0x70 && (Pixel(x, y) & 0xFF) > 0x70) {
                ++lit;
                left = std::min(left, x);
            }
    EXPECT_GT(lit, 10) << "\"dB\" drawn";
    EXPECT_GT(left, kMeterX - 20) << "two letters at the right, under the numbers' ends";
}

// Music goes on a little quieter than its peak for longer than the hold, then 22 dB quieter: the
// hold that ran out falls back to the level and follows it down, as it does in a host.
TEST_F(ProductEditor, AHoldThatRanOutFollowsTheLevelDown)
{
    ASSERT_TRUE(OpenEditor());
    const auto at = [](double decibels) { return static_cast<float>(std::pow(10.0, decibels / 20.0)); };
    const auto play = [&](double decibels, int milliseconds) {
        for (int time = 0; time < milliseconds; time += 50) {
            Process(at(decibels), 5); // 50 ms of audio for each 50 ms of the editor's clock
            Idle(1);
        }
    };
    play(-6, 200);
    EXPECT_TRUE(HoldMarkerAt(-6));
    play(-8, 1500);
    EXPECT_TRUE(HoldMarkerAt(-8)) << "a second after the peak, back to the level";
    play(-30, 1500);
    EXPECT_FALSE(HoldMarkerAt(-8)) << "no longer held";
    EXPECT_TRUE(HoldMarkerAt(-30)) << "at the level";
}

// Full scale lights the clip light, which stays lit in silence until it is clicked.
TEST_F(ProductEditor, TheClipLightStaysLitUntilClicked)
{
    ASSERT_TRUE(OpenEditor());
    Process(0.9f, 20);
    Idle();
    EXPECT_FALSE(ClipLit()) << "below full scale";
    Process(1.0f, 20);
    Idle();
    EXPECT_TRUE(ClipLit());
    Process(0.0f, 20);
    Idle();
    driver.AdvanceClock(2000);
    driver.PumpUntilIdle();
    EXPECT_TRUE(ClipLit()) << "until clicked";
    driver.Click(kHostX + kClipX + 7, kHostY + kClipY + 4);
    Idle();
    EXPECT_FALSE(ClipLit());
}

// A host's second audio thread plays while the knob is dragged to and fro: it runs every
// block's script calls itself, the gain's changes among them, handing nothing to the script's
// worker and never waiting for the editor's turn, and allocates nothing, its first block
// included. Each step of the drag waits until blocks were played beside it.
TEST_F(ProductEditor, ASecondAudioThreadNeverWaitsWhileTheKnobIsDragged)
{
    ASSERT_TRUE(OpenEditor());
    EXPECT_NEAR(0.25f, Process(0.25f, 2), 1e-4f) << "the host's first audio thread, at 0 dB";
    std::atomic<bool> dragging{true};
    std::atomic<int> blocks{0};
    std::uint64_t waits = 0;
    long long allocations = -1;
    float last = 0.0f;
    std::thread second([&] {
        std::vector<float> in(kBlock, 0.25f), outLeft(kBlock), outRight(kBlock);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        const std::uint64_t before = Zorvik::System::CSingleThreadInvoker::CountWaitsOfCallingThread();
        Zorvik::Tests::AllocationCounter counter;
        Vst2::AEffect* effect = host.GetEffect();
        while (dragging.load()) {
            effect->processReplacing(effect, inputs, outputs, kBlock);
            blocks.fetch_add(1);
        }
        allocations = counter.GetCount();
        waits = Zorvik::System::CSingleThreadInvoker::CountWaitsOfCallingThread() - before;
        last = outLeft.back();
    });
    auto stepBesideBlocks = [&](auto step) {
        const int seen = blocks.load();
        step();
        driver.PumpUntilIdle();
        while (blocks.load() < seen + 2)
            std::this_thread::yield();
    };
    for (int drag = 0; drag < 10; ++drag) {
        stepBesideBlocks([&] { driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY); });
        driver.AdvanceClock(1000); // past the double-click time
        stepBesideBlocks([&] { driver.PressButton(CHeadlessDriver::kLeft); });
        for (int move = 1; move <= 6; ++move)
            stepBesideBlocks([&] { driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY - 3 * move); });
        if (drag % 2 == 0)
            stepBesideBlocks([&] { driver.MoveMouse(kHostX + kKnobCentreX, kHostY + kKnobCentreY); });
        stepBesideBlocks([&] { driver.ReleaseButton(CHeadlessDriver::kLeft); });
        stepBesideBlocks([&] { host.Dispatch(Vst2::effEditIdle); });
    }
    stepBesideBlocks([] {});
    dragging.store(false);
    second.join();
    EXPECT_EQ(0u, waits) << "hand-overs to the worker and waits for the turn in " << blocks.load() << " blocks";
    EXPECT_EQ(0, allocations);
    EXPECT_GT(Gain(), 0.5f) << "the drags ended up";
    EXPECT_GT(last, 0.26f) << "the second thread played the louder gain";
}

} // namespace
