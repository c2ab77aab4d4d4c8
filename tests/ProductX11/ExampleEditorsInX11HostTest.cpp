// Each example's module as installed by the build, in the tests' X11 host: its editor opens
// without a box, and a drag on each of its knobs changes the knob's parameter and the value shown
// under it.
#include <gtest/gtest.h>

#include "ProductEditor/GainEditorLayout.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;

struct CKnob {
    int paramIndex;
    // The knob's centre, and the centre of its value box under it.
    int x, y;
    int valueX, valueY;
};

struct CExampleEditor {
    const char* module;
    int width, height;
    std::vector<CKnob> knobs;
};

// The value box's pixels as the server shows them.
std::vector<std::uint32_t> ValueBox(const CX11TestHost& host, const CKnob& knob)
{
    std::vector<std::uint32_t> pixels;
    for (int y = knob.valueY - 6; y <= knob.valueY + 6; y += 2)
        for (int x = knob.valueX - 36; x <= knob.valueX + 36; x += 2)
            pixels.push_back(host.GetPixel(host.GetEditorWindow(), x, y));
    return pixels;
}

// Each example declares its category, so that hosts file it: the gain, the biquads and the
// hosting example are effects.
TEST(ExampleEditorsInX11Host, EachExampleTellsTheHostItsCategory)
{
    const std::filesystem::path folder = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    for (const char* module : {"QuilloryPlayer.so", "Biquad.so", "BiquadNative.so", "HostedPlugin.so"}) {
        ZorvikTest::CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load((folder / module).c_str())) << module;
        ASSERT_TRUE(plugin.Instantiate()) << module;
        EXPECT_EQ(plugin.Dispatch(Vst2::effGetPlugCategory), Vst2::kPlugCategEffect) << module;
        plugin.Unload();
    }
}

// The example's module as installed by the build, resumed, its editor opened into a host window
// on an editor thread of the host's and shown without a box of the skin's loading report; the work
// runs there with the host's idle call.
void RunExampleEditor(const CExampleEditor& example,
                      const std::function<void(ZorvikTest::CVstTestHost&, CX11TestHost&, const std::function<void()>&)>& work)
{
    const std::filesystem::path folder = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    ZorvikTest::CVstTestHost plugin;
    ASSERT_TRUE(plugin.Load((folder / example.module).c_str()));
    ASSERT_TRUE(plugin.Instantiate());
    plugin.Dispatch(Vst2::effOpen);
    plugin.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    plugin.Dispatch(Vst2::effSetBlockSize, 0, 512);
    plugin.Dispatch(Vst2::effMainsChanged, 0, 1);
    std::thread editorThread([&] {
        CX11TestHost host(example.width, example.height);
        ASSERT_NE(host.GetDisplay(), nullptr);
        Vst2::ERect* rect = nullptr;
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        const std::function<void()> idle = [&plugin] { plugin.Dispatch(Vst2::effEditIdle); };
        // Answered, or told once the skin was measured.
        EXPECT_TRUE(IdleUntil([&] { return plugin.GetEditorSize() == std::make_pair(example.width, example.height); }, idle))
            << plugin.GetEditorSize().first << " x " << plugin.GetEditorSize().second;
        ASSERT_TRUE(IdleUntil([&] { return !host.GetPixels(host.GetEditorWindow(), example.width, example.height).empty(); },
                              idle));
        // A box is a window the window manager may manage; a knob's tooltip, shown when the
        // pointer rests where the editor opened, is not.
        const Window box = host.FindShownTopLevelWindow([&](Window window) {
            XWindowAttributes attributes;
            return XGetWindowAttributes(host.GetDisplay(), window, &attributes) != 0 && !attributes.override_redirect;
        });
        EXPECT_EQ(box, static_cast<Window>(None)) << "a box of the skin's loading report: \"" << host.GetTitle(box) << '"';
        work(plugin, host, idle);
        plugin.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    plugin.Dispatch(Vst2::effMainsChanged, 0, 0);
    plugin.Unload();
}

// The biquads' knob columns lie at 20 and 116, 70; the knob 12, 20 inside, the value box 4, 100.
const CKnob kCutoff{1, 20 + 48, 70 + 56, 20 + 48, 70 + 111};
const CKnob kResonance{2, 116 + 48, 70 + 56, 116 + 48, 70 + 111};
const CExampleEditor kBiquad{"Biquad.so", 464, 232, {kCutoff, kResonance}};

TEST(ExampleEditorsInX11Host, EachKnobDragChangesItsParameterAndTheValueShown)
{
    using namespace GainEditorLayout;
    const CExampleEditor examples[] = {
        {"QuilloryPlayer.so", kWidth, kHeight, {{1, kKnobCentreX, kKnobCentreY, kValueCentreX, kValueCentreY}}},
        kBiquad,
        {"BiquadNative.so", 464, 232, {kCutoff, kResonance}},
    };
    for (const CExampleEditor& example : examples) {
        SCOPED_TRACE(example.module);
        RunExampleEditor(example, [&](ZorvikTest::CVstTestHost& plugin, CX11TestHost& host, const std::function<void()>& idle) {
            Vst2::AEffect* effect = plugin.GetEffect();
            for (const CKnob& knob : example.knobs) {
                SCOPED_TRACE(knob.paramIndex);
                const float before = effect->getParameter(effect, knob.paramIndex);
                const std::vector<std::uint32_t> shown = ValueBox(host, knob);
                host.MovePointer(knob.x, knob.y);
                host.Button(1, true);
                for (int dy = 5; dy <= 20; dy += 5) {
                    for (int round = 0; round < 2; ++round) {
                        idle();
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    host.MovePointer(knob.x, knob.y - dy);
                }
                host.Button(1, false);
                EXPECT_TRUE(IdleUntil([&] { return effect->getParameter(effect, knob.paramIndex) > before; }, idle));
                EXPECT_TRUE(IdleUntil([&] { return ValueBox(host, knob) != shown; }, idle));
            }
        });
    }
}

// Where a label's ink lies in a window of the editor: the first and last column and row of the
// label's light grey (the curve's orange and the grid's greys are not).
struct CInk {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool IsFound() const { return right >= 0; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
};

CInk FindLabelInk(const CX11TestHost& host, int left, int top, int right, int bottom)
{
    CInk ink;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::uint32_t pixel = host.GetPixel(host.GetEditorWindow(), x, y);
            if (((pixel >> 8) & 0xFF) > 0x70 && (pixel & 0xFF) > 0x70) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    return ink;
}

// The response graph's labels: every one shows, the end ones too, centred on its grid line. The
// grid lies at 264, 56, 168 x 110 pixels, with 4 lines across (20 Hz to 20 kHz) and 5 up
// (-36 to +12 dB); the frequencies stand under it, the levels at its left.
TEST(ExampleEditorsInX11Host, TheBiquadsResponseLabelsShowWholeCentredOnTheirLines)
{
    RunExampleEditor(kBiquad, [](ZorvikTest::CVstTestHost&, CX11TestHost& host, const std::function<void()>& idle) {
        // The pointer away from the editor: no tip covers the labels.
        host.MovePointer(1000, 900);
        X11Tests::SettledPicture(host, host.GetEditorWindow(), idle);
        for (int line = 0; line < 4; ++line) {
            const double x = 264 + line * 167.0 / 3;
            const CInk ink = FindLabelInk(host, static_cast<int>(x) - 27, 170, static_cast<int>(x) + 27, 190);
            ASSERT_TRUE(ink.IsFound()) << "frequency " << line;
            EXPECT_GE(ink.right - ink.left, 20) << "frequency " << line << ": a number and Hz";
            EXPECT_NEAR(ink.CentreX(), x, 2.0) << "frequency " << line;
        }
        for (int line = 0; line < 5; ++line) {
            const double y = 56 + 109 - line * 109.0 / 4;
            // Rows short of the frequencies under the grid.
            const CInk ink = FindLabelInk(host, 222, static_cast<int>(y) - 8, 262, static_cast<int>(y) + 7);
            ASSERT_TRUE(ink.IsFound()) << "level " << line;
            EXPECT_GE(ink.right - ink.left, 14) << "level " << line << ": a number and dB";
            EXPECT_NEAR(ink.CentreY(), y, 2.5) << "level " << line;
        }
    });
}

} // namespace
