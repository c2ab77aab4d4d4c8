// The product's module in a host that calls it as Linux hosts do: a knob's own MIDI window,
// opened from the menu of its label, learns the controller that comes through the host's MIDI
// input.
#include <gtest/gtest.h>

#include "EditorMenusInX11Host.h"
#include "PlatformX11/X11TestHost.h"
#include "ProductEditor/GainEditorLayout.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ProductX11Tests::ChooseEditorMenuEntry;
using ProductX11Tests::IsOwnedByTheHostsWindow;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;

// Where the gain's window shows its channel and controller boxes, one above the other, and the
// middle of its "Learn" button, in the window.
constexpr int kBoxesX = 136, kBoxesY = 32, kBoxesWidth = 30, kBoxesHeight = 45;
constexpr int kLearnX = 166, kLearnY = 94;
// The gain learnt in the instance's chunk: controller 74 on channel 2.
constexpr const char* kLearnt = "<setting1 channel=\"2\" version=\"3\" number=\"74\"";

// A click on the gain's label opens its MIDI menu; "Control Settings..." shows the gain's window,
// a utility window transient for the host's. With "Learn" down, a control change sent through
// the host's MIDI input fills its channel and controller boxes and becomes the gain's setting.
TEST(ControlSetupInX11Host, TheGainsWindowLearnsTheControllerOfTheHostsMIDIInput)
{
    ZorvikTest::CVstTestHost plugin;
    ASSERT_TRUE(plugin.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(plugin.Instantiate());
    plugin.Dispatch(Vst2::effOpen);
    plugin.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    plugin.Dispatch(Vst2::effSetBlockSize, 0, 256);
    plugin.Dispatch(Vst2::effMainsChanged, 0, 1);
    ASSERT_EQ(plugin.GetChunk().find(kLearnt), std::string::npos);
    std::thread editorThread([&] {
        CX11TestHost host(400, 300);
        ASSERT_NE(host.GetDisplay(), nullptr);
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
        Display* display = host.GetDisplay();
        ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
        // From no entry, Up reaches "All Controls Settings...", then "Control Settings...".
        const Window setup = ChooseEditorMenuEntry(host, idle, GainEditorLayout::kLabelCentreX,
                                                   GainEditorLayout::kLabelCentreY, 1, 2,
                                                   "\"Gain\" - MIDI & Automation Settings");
        ASSERT_NE(setup, None);
        EXPECT_TRUE(IsOwnedByTheHostsWindow(host, setup));
        EXPECT_EQ(host.GetWindowType(setup), XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False));

        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(display, setup, &attributes), 0);
        auto shown = [&] { return host.GetPixels(setup, attributes.width, attributes.height); };
        auto settled = [&] { return X11Tests::SettledPicture(host, setup, idle); };
        auto boxes = [&] {
            const std::vector<std::uint32_t> picture = shown();
            std::vector<std::uint32_t> part;
            for (int row = kBoxesY; !picture.empty() && row < kBoxesY + kBoxesHeight; ++row)
                for (int column = kBoxesX; column < kBoxesX + kBoxesWidth; ++column)
                    part.push_back(picture[static_cast<std::size_t>(row) * attributes.width + column]);
            return part;
        };
        const std::vector<std::uint32_t> before = settled();
        ASSERT_FALSE(before.empty());
        host.ClickIn(setup, kLearnX, kLearnY);
        ASSERT_TRUE(IdleUntil([&] { return shown() != before; }, idle)) << "\"Learn\" down";
        settled();
        const std::vector<std::uint32_t> learning = boxes();

        Vst2::VstMidiEvent controlChange{};
        controlChange.type = static_cast<decltype(controlChange.type)>(Vst2::kVstMidiType);
        controlChange.byteSize = sizeof(controlChange);
        controlChange.midiData[0] = static_cast<char>(0xB1);
        controlChange.midiData[1] = 74;
        controlChange.midiData[2] = 100;
        struct {
            int numEvents;
            Vst2::VstIntPtr reserved;
            Vst2::VstEvent* events[1];
        } list{1, 0, {reinterpret_cast<Vst2::VstEvent*>(&controlChange)}};
        plugin.RunOnAudioThread([&] { plugin.Dispatch(Vst2::effProcessEvents, 0, 0, &list); });
        EXPECT_TRUE(IdleUntil([&] { return boxes() != learning; }, idle)) << "the channel and controller shown";
        plugin.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    const std::string chunk = plugin.GetChunk();
    EXPECT_NE(chunk.find("MIDIInputDefault=\"0\""), std::string::npos) << chunk;
    EXPECT_NE(chunk.find(kLearnt), std::string::npos) << chunk;
    plugin.Unload();
}

} // namespace
