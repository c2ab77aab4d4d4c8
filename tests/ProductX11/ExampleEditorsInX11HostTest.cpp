// Each example's module as installed by the build, in the tests' X11 host: its editor opens
// without a box, and a drag on each of its knobs changes the knob's parameter and the value shown
// under it.
#include <gtest/gtest.h>

#include "ProductEditor/GainEditorLayout.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <X11/Xlib.h>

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

TEST(ExampleEditorsInX11Host, EachKnobDragChangesItsParameterAndTheValueShown)
{
    using namespace GainEditorLayout;
    // The biquads' knob columns lie at 20 and 116, 70; the knob 12, 20 inside, the value box
    // 4, 100.
    const CKnob cutoff{1, 20 + 48, 70 + 56, 20 + 48, 70 + 111};
    const CKnob resonance{2, 116 + 48, 70 + 56, 116 + 48, 70 + 111};
    const CExampleEditor examples[] = {
        {"QuilloryPlayer.so", kWidth, kHeight, {{1, kKnobCentreX, kKnobCentreY, kValueCentreX, kValueCentreY}}},
        {"Biquad.so", 464, 232, {cutoff, resonance}},
        {"BiquadNative.so", 464, 232, {cutoff, resonance}},
    };
    const std::filesystem::path folder = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    for (const CExampleEditor& example : examples) {
        SCOPED_TRACE(example.module);
        ZorvikTest::CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load((folder / example.module).c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        plugin.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        plugin.Dispatch(Vst2::effSetBlockSize, 0, 512);
        plugin.Dispatch(Vst2::effMainsChanged, 0, 1);
        Vst2::AEffect* effect = plugin.GetEffect();
        std::thread editorThread([&] {
            CX11TestHost host(example.width, example.height);
            ASSERT_NE(host.GetDisplay(), nullptr);
            Vst2::ERect* rect = nullptr;
            ASSERT_EQ(plugin.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            EXPECT_EQ(rect->right - rect->left, example.width);
            EXPECT_EQ(rect->bottom - rect->top, example.height);
            ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            const auto idle = [&plugin] { plugin.Dispatch(Vst2::effEditIdle); };
            ASSERT_TRUE(IdleUntil([&] { return !host.GetPixels(host.GetEditorWindow(), example.width, example.height).empty(); },
                                  idle));
            EXPECT_EQ(host.FindShownTopLevelWindow([](Window) { return true; }), static_cast<Window>(None))
                << "a box of the skin's loading report";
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
            plugin.Dispatch(Vst2::effEditClose);
            idle();
        });
        editorThread.join();
        plugin.Dispatch(Vst2::effMainsChanged, 0, 0);
        plugin.Unload();
    }
}

} // namespace
