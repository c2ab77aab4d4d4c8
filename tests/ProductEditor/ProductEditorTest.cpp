#include "VSTPlugin/VstTestHost.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Platform::Headless::CHeadlessDriver;

// The example's panel and where its skin puts the knob and the meter, in pixels of the editor.
constexpr int kPanelWidth = 200, kPanelHeight = 150;
constexpr int kKnobCentreX = 36 + 32, kKnobCentreY = 34 + 32;
constexpr int kMeterX = 148, kMeterY = 16, kMeterHeight = 110;
constexpr int kGainIndex = 1;
// The host's window on the virtual screen.
constexpr int kHostX = 100, kHostY = 80;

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
        hostWindow = driver.CreateHostWindow(kHostX, kHostY, 400, 300);
    }
    void TearDown() override
    {
        if (host.GetEffect() != nullptr)
            host.Dispatch(Vst2::effEditClose);
        host.Unload();
        Platform::DestroyWindow(hostWindow);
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
        const std::uint32_t pixel = Pixel(static_cast<int>(std::floor(kKnobCentreX + 14 * std::cos(angle))),
                                          static_cast<int>(std::floor(kKnobCentreY + 14 * std::sin(angle))));
        return (pixel & 0xFF) > 0xD0 && ((pixel >> 8) & 0xFF) > 0xD0 && ((pixel >> 16) & 0xFF) > 0xD0;
    }
    // Whether the meter's segment at the level (dB) is lit: the lit colours are bright, the
    // unlit ones barely show over the recess.
    bool MeterLitAt(double decibels) const
    {
        const int y = kMeterY + kMeterHeight - static_cast<int>(kMeterHeight * (decibels + 60.0) / 60.0);
        const std::uint32_t pixel = Pixel(kMeterX + 8, y);
        return ((pixel >> 8) & 0xFF) > 0x80;
    }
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
    EXPECT_EQ(kPanelWidth, rect->right - rect->left);
    EXPECT_EQ(kPanelHeight, rect->bottom - rect->top);
    ASSERT_TRUE(OpenEditor());
    for (const auto& box : driver.GetMessageBoxes().GetShown())
        ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_TRUE(KnobPointsAt(0.0));
    EXPECT_FALSE(KnobPointsAt(12.0));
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

} // namespace
