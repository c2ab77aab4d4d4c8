/*
 * Drives a VST 2 plug-in the way a host does, through dispatcher opcodes and the effect's
 * parameter functions, and checks the answers. A harness supplies the plug-in with a test filter
 * and, where asked, a test GUI, so a test can change the inside and watch the outside. Much of the
 * attention goes to requests a host may get wrong: indexes out of range, absent pointers,
 * unsupported speaker layouts and an editor that does not open.
 */
#include "CVSTPlugFixture.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CPlugHarness;

// The buffer is filled with 'x' so that an answer which is not written or not terminated shows up
// as trailing x's. An expected "" therefore proves that a terminator was written, and strnlen
// keeps the read inside the buffer.
std::string PlugText(CPlugHarness& harness, int opcode, int index = 0, Vst2::VstIntPtr value = 0)
{
    char text[256];
    std::memset(text, 'x', sizeof(text));
    harness.Dispatch(opcode, index, value, text);
    return std::string(text, strnlen(text, sizeof(text)));
}

TEST(VSTPlugDispatcher, ParametersAreTheBypassTheInputsThenTheOutputs)
{
    CPlugHarness harness;
    // One bypass, two inputs and one output make four, so index 4 is the first past the end.
    ASSERT_EQ(harness.Effect()->numParams, 4);
    const struct {
        int index;
        const char* name;
        const char* label;
    } rows[] = {
        {0, "Bypass", ""}, {1, "Gain", "x"}, {2, "Latency", "samples"}, {3, "OUT:Level", "dB"}, {4, "Unknown", ""},
        {1000, "Unknown", ""}, {INT32_MAX, "Unknown", ""}, {INT32_MIN, "Unknown", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PlugText(harness, Vst2::effGetParamName, row.index), row.name) << row.index;
        EXPECT_EQ(PlugText(harness, Vst2::effGetParamLabel, row.index), row.label) << row.index;
        // The answer is 1 even for indexes that name no parameter.
        EXPECT_EQ(harness.Dispatch(Vst2::effCanBeAutomated, row.index), 1) << row.index;
    }
    // Past the last parameter: reads answer nothing, writes change nothing.
    Vst2::AEffect* effect = harness.Effect();
    effect->setParameter(effect, 4, 0.7f);
    effect->setParameter(effect, -1, 0.7f);
    EXPECT_EQ(effect->getParameter(effect, 4), 0.0f);
    EXPECT_EQ(effect->getParameter(effect, -1), 0.0f);
    EXPECT_EQ(PlugText(harness, Vst2::effGetParamDisplay, 4), "");
    // The extreme indexes go through every parameter request without overflowing.
    for (int index : {INT32_MIN, INT32_MAX}) {
        // Inputs start behind the bypass, so an index gets shifted on the way to its parameter;
        // taking one from INT32_MIN would overflow an int.
        effect->setParameter(effect, index, 0.7f);
        EXPECT_EQ(effect->getParameter(effect, index), 0.0f) << index;
        EXPECT_EQ(PlugText(harness, Vst2::effGetParamDisplay, index), "") << index;
        // A writable array, because the dispatcher's pointer argument is not const.
        char value[] = "0.5";
        EXPECT_EQ(harness.Dispatch(Vst2::effString2Parameter, index, 0, value), 0) << index;
        harness.plug->setParameterAutomated(index, 0.7f);
    }

    // The gain's default is 1 of 0..2; host values outside 0..1 are clamped.
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.5f);
    // 7.0 is clamped to 1.0, the top of the 0..2 range, so the display begins with 2.
    effect->setParameter(effect, 1, 7.0f);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 1.0f);
    // One character is compared, which leaves the number of decimals open.
    EXPECT_EQ(PlugText(harness, Vst2::effGetParamDisplay, 1).substr(0, 1), "2");
}

TEST(VSTPlugDispatcher, BypassGoesThroughParameterZeroAndShowsOnOrOff)
{
    CPlugHarness harness;
    Vst2::AEffect* effect = harness.Effect();
    EXPECT_EQ(PlugText(harness, Vst2::effGetParamDisplay, 0), "Off");
    // The bypass state travels in the value argument and must then read back as parameter 0.
    EXPECT_EQ(harness.Dispatch(Vst2::effSetBypass, 0, 1), 1);
    EXPECT_EQ(effect->getParameter(effect, 0), 1.0f);
    EXPECT_EQ(PlugText(harness, Vst2::effGetParamDisplay, 0), "On");
    // 0.4 counts as off, so a non-zero value alone does not switch the bypass on.
    effect->setParameter(effect, 0, 0.4f);
    EXPECT_EQ(PlugText(harness, Vst2::effGetParamDisplay, 0), "Off");
}

TEST(VSTPlugDispatcher, OneUserProgramWhateverTheHostAsks)
{
    CPlugHarness harness;
    EXPECT_EQ(harness.Effect()->numPrograms, 1);
    // Selecting program 3 and renaming are both without effect: the program stays 0 and keeps its
    // name.
    harness.Dispatch(Vst2::effSetProgram, 0, 3);
    char renamed[] = "Renamed";
    harness.Dispatch(Vst2::effSetProgramName, 0, 0, renamed);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetProgram), 0);
    EXPECT_EQ(PlugText(harness, Vst2::effGetProgramName), "User Program");
    char text[64] = {};
    // Index 5 does not exist, yet the request succeeds with the one program's name.
    EXPECT_EQ(harness.Dispatch(Vst2::effGetProgramNameIndexed, 5, 0, text), 1);
    EXPECT_STREQ(text, "User Program");
}

TEST(VSTPlugDispatcher, NamesVersionCategoryAndCapabilities)
{
    CPlugHarness harness;
    const Vst2::AEffect* effect = harness.Effect();
    EXPECT_EQ(PlugText(harness, Vst2::effGetEffectName), "Test Gain");
    EXPECT_EQ(PlugText(harness, Vst2::effGetProductString), "Test Gain Product");
    EXPECT_EQ(PlugText(harness, Vst2::effGetVendorString), "Zorvik Tests");
    EXPECT_EQ(harness.Dispatch(Vst2::effGetVendorVersion), 1230);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetPlugCategory), Vst2::kPlugCategEffect);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetVstVersion), 2400);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetNumMidiInputChannels), 16);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetNumMidiOutputChannels), 16);
    char midi[] = "receiveVstMidiEvent";
    char other[] = "offline";
    EXPECT_EQ(harness.Dispatch(Vst2::effCanDo, 0, 0, midi), 1);
    EXPECT_EQ(harness.Dispatch(Vst2::effCanDo, 0, 0, other), 0);
    // Without a string to look at, the answer is 0, as for an unknown capability.
    EXPECT_EQ(harness.Dispatch(Vst2::effCanDo), 0);

    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_NE(effect->flags & Vst2::effFlagsCanReplacing, 0);
    EXPECT_NE(effect->flags & Vst2::effFlagsProgramChunks, 0);
    EXPECT_EQ(effect->flags & Vst2::effFlagsCanDoubleReplacing, 0);
    EXPECT_EQ(effect->flags & Vst2::effFlagsHasEditor, 0);
    EXPECT_EQ(effect->flags & Vst2::effFlagsIsSynth, 0);
}

TEST(VSTPlugDispatcher, TailSizeAsTheHostCountsIt)
{
    const struct {
        int filterTail;
        // A filter without a tail is answered as 1, since in VST 2 a 0 means the default and not
        // "no tail". -1 becomes that 0, and a real length such as 300 passes through.
        int answer;
    } rows[] = {{0, 1}, {-1, 0}, {300, 300}};
    CPlugHarness harness;
    for (const auto& row : rows) {
        harness.filter->SetTailSize(row.filterTail);
        // A block runs after each change, so the answer is checked once the filter has processed
        // with its new tail size.
        harness.ProcessLevel(0.5f, 16);
        EXPECT_EQ(harness.Dispatch(Vst2::effGetTailSize), row.answer) << row.filterTail;
    }
}

TEST(VSTPlugDispatcher, PinsAndSpeakerArrangements)
{
    CPlugHarness harness;
    Vst2::VstPinProperties pin{};
    ASSERT_EQ(harness.Dispatch(Vst2::effGetInputProperties, 0, 0, &pin), 1);
    EXPECT_NE(pin.flags & Vst2::kVstPinIsActive, 0);
    EXPECT_NE(pin.flags & Vst2::kVstPinIsStereo, 0);
    EXPECT_EQ(pin.arrangementType, Vst2::kSpeakerArrStereo);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetOutputProperties, 1, 0, &pin), 1);
    // The effect has two outputs, so pin 2 is out of range and refused, as is a request without a
    // structure to fill.
    EXPECT_EQ(harness.Dispatch(Vst2::effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(harness.Dispatch(Vst2::effGetInputProperties, 0, 0, nullptr), 0);

    Vst2::VstSpeakerArrangement four{};
    four.type = Vst2::kSpeakerArrUserDefined;
    four.numChannels = 4;
    Vst2::VstSpeakerArrangement stereo{};
    stereo.type = Vst2::kSpeakerArrStereo;
    stereo.numChannels = 2;
    // The input arrangement is passed as a pointer in the value argument, the output one in the
    // pointer argument. Both have to be present and fit: four channels in or no output arrangement
    // gives 0, stereo on both sides gives 1.
    EXPECT_EQ(harness.Dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&four), &stereo), 0);
    EXPECT_EQ(harness.Dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&stereo), nullptr), 0);
    EXPECT_EQ(harness.Dispatch(Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr>(&stereo), &stereo), 1);
    ASSERT_EQ(harness.Dispatch(Vst2::effGetInputProperties, 1, 0, &pin), 1);
    // After an accepted arrangement the pin properties carry the speaker flag.
    EXPECT_NE(pin.flags & Vst2::kVstPinUseSpeaker, 0);
    // The instance still processes after the new set-up.
    harness.ProcessLevel(0.5f, 64);
    EXPECT_GT(harness.filter->blocks.load(), 0);
}

TEST(VSTPlugDispatcher, EditorRequestsGoThroughTheInstalledWrapperAndAnswerItsResult)
{
    // Declared before the harness, so the windowing driver is still there when the plug-in and its
    // editor are destroyed.
    Platform::Headless::CHeadlessDriver driver;
    void* parent = driver.CreateHostWindow(0, 0, 640, 480);
    CPlugHarness harness({}, true);
    // The harness has a GUI, but until an editor is installed the open request answers 0.
    EXPECT_EQ(harness.Dispatch(Vst2::effEditOpen, 0, 0, parent), 0);
    // Taken as a baseline, because the harness may have connected the GUI already; installing must
    // add exactly one connection.
    const int connectsBefore = harness.gui->connectCount;
    harness.plug->InstallEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(harness.plug, harness.gui));
    EXPECT_NE(harness.Effect()->flags & Vst2::effFlagsHasEditor, 0);
    EXPECT_EQ(harness.gui->connectCount, connectsBefore + 1);
    EXPECT_NE(harness.gui->connections, nullptr);
    Vst2::ERect* rect = nullptr;
    // The size can be asked for before the editor has been opened.
    EXPECT_EQ(harness.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 320);
    EXPECT_EQ(rect->bottom, 200);
    // A refused open must answer 0 and leave the editor able to open on the next try.
    harness.gui->refusesOpen = true;
    EXPECT_EQ(harness.Dispatch(Vst2::effEditOpen, 0, 0, parent), 0);
    harness.gui->refusesOpen = false;
    EXPECT_EQ(harness.Dispatch(Vst2::effEditOpen, 0, 0, parent), 1);
    harness.Dispatch(Vst2::effEditIdle);
    harness.Dispatch(Vst2::effEditClose);
    // One close for the one open that succeeded; the refused open adds none.
    EXPECT_EQ(harness.gui->closeCount, 1);
    // The parent goes after the editor was closed, so the editor does not lose its window while
    // open.
    Platform::DestroyWindow(static_cast<Platform::HWND>(parent));
}

} // namespace
