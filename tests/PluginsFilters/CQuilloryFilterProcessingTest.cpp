/*
 * Runs small scripts through a CQuilloryFilter and checks the audio, MIDI events, published values
 * and log they leave. MakeFilter takes the script text with the input and output channel counts,
 * Process pushes one block through, and ReadLog tells what the script engine reported. Parameter
 * changes go in as a CFilterProperties handed to UpdateInputs, while meters and script outputs are
 * read back after ComputeOutputData has refreshed them. The tests that reload or set up again
 * rewrite default.cxx in the fixture's folder and wait for the load before they look at the new
 * script. Most output channels start at 9.0, a level no script here produces, so a sample left
 * unwritten shows up.
 */
#include "PluginsFilters/CQuilloryFilter.h"
#include "PluginsFilters/CQuilloryFilterLayout.h"
#include "Platform/System/UserFolders.h"
#include "AllocationCounter.h"
#include "QuilloryProcessingFixture.h"
#include "QuilloryTestChannels.h"
#include "TempFolder.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CFilterProperties.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace PluginsFilters;
using Zorvik::Tests::CQuilloryProcessingFixture;
using Zorvik::Tests::CQuilloryTestChannels;
using Zorvik::Tests::kBlock;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

// The input of 0.5 is scaled by 0.5 plus the parameter: 0.25 at the default of 0 %, and 0.5 once
// the host sets 50 %. If the script got the host's raw 50 instead, the result would be 25.25.
TEST_F(CQuilloryProcessingFixture, SampleScriptSeesParametersAsFractions)
{
    // "Param 0" defaults to 0 %; the script adds it to a gain of one half.
    auto filter = MakeFilter("array<double> inputParameters(1);\n"
                             "void processSample(array<double>& s) {\n"
                             "  for (uint c = 0; c < audioInputsCount; ++c) s[c] = s[c] * (0.5 + inputParameters[0]);\n"
                             "}",
                             2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    EXPECT_EQ(0.25f, out[0][0]);
    EXPECT_EQ(0.25f, out[1][kBlock - 1]);

    // Script parameters follow the filter's own, so inputParameters[0] sits at index
    // kQuilloryReservedParameters. Below it, other tests here use index 0 as the reload switch and
    // index 1 as the meter switch. The value is in per cent, and the change entry of the same
    // index is marked dirty along with it.
    Zorvik::Audio::DSP::CFilterProperties properties;
    properties.Resize(*filter);
    properties.GetParamsValues().SetValueAt(kQuilloryReservedParameters, 50.0);
    properties.GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(kQuilloryReservedParameters)->SetDirty();
    filter->UpdateInputs(properties);
    Process(*filter, in, out);
    EXPECT_FLOAT_EQ(0.5f * (0.5f + 0.5f), out[0][3]) << "50 % is 0.5 to the script";
}

TEST_F(CQuilloryProcessingFixture, SwitchingMetersOffClearsTheLevelsWithoutAllocating)
{
    auto filter = MakeFilter("void processSample(array<double>& s) {}", 2, 2);
    // The layout turns the slot and channel counts into positions among the published values. Its
    // channel counts must match those given to MakeFilter, or the level indices would point at
    // other values.
    const CQuilloryFilterLayout layout{kQuilloryReservedParameters, kQuilloryInputParameterSlots,
                                       kQuilloryOutputParameterSlots, 2, 2};
    // Held as a reference and read again after each ComputeOutputData, so the later checks see
    // refreshed values without fetching the object anew.
    const auto& published = filter->GetPrivateOutputParamValues();
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    filter->ComputeOutputData();
    // A constant 0.5 is 20 * log10(0.5) = -6.02 dB. The script leaves the samples alone, so input
    // and output meters read the same, and the hold level follows at once.
    EXPECT_NEAR(-6.02, published.GetValueAt(layout.GetFirstInputLevelIndex()), 0.01);
    EXPECT_NEAR(-6.02, published.GetValueAt(layout.GetFirstOutputLevelHoldIndex()), 0.01);

    // Built before the counter starts, so the storage these properties need is not charged to
    // UpdateInputs.
    Zorvik::Audio::DSP::CFilterProperties metersOff;
    metersOff.Initialize(*filter);
    metersOff.GetParamsValues().SetValueAt(1, 0.0);
    // Comes with a block on the audio thread: nothing may allocate.
    Zorvik::Tests::AllocationCounter allocations;
    filter->UpdateInputs(metersOff);
    allocations.Stop();
    EXPECT_EQ(0, allocations.GetCount());

    // The same 0.5 block runs again on purpose: a meter that was cleared but still measuring would
    // be back at -6.02 dB. Staying at -60, the value of silence, shows both that the levels were
    // cleared and that measuring stopped.
    Process(*filter, in, out);
    filter->ComputeOutputData();
    for (const int index : {layout.GetFirstInputLevelIndex(), layout.GetFirstInputLevelHoldIndex(),
                            layout.GetFirstOutputLevelIndex(), layout.GetFirstOutputLevelHoldIndex()})
        EXPECT_EQ(-60.0, published.GetValueAt(index)) << "level " << index << " is cleared and stays so";
}

// Only the editor shows the levels: while it is closed nothing is measured, and at its opening
// the meters start from silence. A meter that had measured the loud block would still show it.
TEST_F(CQuilloryProcessingFixture, LevelsAreMeasuredOnlyWhileTheEditorIsOpenFromSilenceOn)
{
    auto filter = MakeFilter("void processSample(array<double>& s) {}", 2, 2);
    const CQuilloryFilterLayout layout{kQuilloryReservedParameters, kQuilloryInputParameterSlots,
                                       kQuilloryOutputParameterSlots, 2, 2};
    const auto& published = filter->GetPrivateOutputParamValues();
    // Refreshes the published values before reading them, so each call reports the state after the
    // latest block. The order is input level, input hold, output level, output hold, for the first
    // channel of each.
    const auto levels = [&] {
        filter->ComputeOutputData();
        return std::vector<double>{published.GetValueAt(layout.GetFirstInputLevelIndex()),
                                   published.GetValueAt(layout.GetFirstInputLevelHoldIndex()),
                                   published.GetValueAt(layout.GetFirstOutputLevelIndex()),
                                   published.GetValueAt(layout.GetFirstOutputLevelHoldIndex())};
    };
    CQuilloryTestChannels loud(2, kBlock, 0.5f);
    CQuilloryTestChannels quiet(2, kBlock, 0.25f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    // The second argument is the editor's state, 0 for closed and 1 for open, and a result of 1
    // means the call was understood. The closing has to be explicit here: in the meter test above,
    // a new filter measures without any such call.
    EXPECT_EQ(1, filter->CallExtension(Zorvik::Audio::DSP::kExtensionEditorOpen, 0, 0));
    Process(*filter, loud, out);
    EXPECT_EQ(std::vector<double>(4, -60.0), levels()) << "closed";

    filter->CallExtension(Zorvik::Audio::DSP::kExtensionEditorOpen, 1, 0);
    EXPECT_EQ(std::vector<double>(4, -60.0), levels()) << "opened, no block yet";
    // A quarter of full scale is 20 * log10(0.25) = -12.04 dB. The hold levels tell most here,
    // since a hold that had seen the loud block would stay near -6.02 dB.
    Process(*filter, quiet, out);
    for (const double level : levels())
        EXPECT_NEAR(-12.04, level, 0.01) << "measured from silence";
    EXPECT_EQ(0, filter->CallExtension(0, 1, 0)) << "another call";
}

TEST_F(CQuilloryProcessingFixture, BlockScriptWritesSamplesAndSendsMidiInOrder)
{
    // The event is the script's own, made once: a script that makes objects in its blocks
    // allocates on the audio thread that runs it.
    auto filter = MakeFilter("MidiEvent e;\n"
                             "void processBlock(BlockData& data) {\n"
                             "  for (uint c = 0; c < data.samples.length(); ++c)\n"
                             "    for (uint n = 0; n < data.samplesToProcess; ++n) data.samples[c][n] *= 2;\n"
                             "  data.samples[1][0] = 1e-40; data.samples[1][1] = 1e308 * 10; data.samples[1][2] = sqrt(-1.0);\n"
                             "  e.timeStamp = 0; e.byte0 = 0x90; e.byte1 = 60; e.byte2 = 100;\n"
                             "  data.outputMidiEvents.push(e);\n"
                             "  e.timeStamp = 10; e.byte2 = 0; data.outputMidiEvents.push(e);\n"
                             "}",
                             2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.25f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Zorvik::Audio::MIDI::CBufferMIDITarget midiOut(8);
    // The first block runs outside the count, so that whatever is set up on first use does not
    // spoil the steady-state figure. Its events are cleared, as are those of each counted block,
    // so the final block's two events stand alone in the buffer.
    Process(*filter, in, out, nullptr, &midiOut);
    midiOut.Clear();
    // Steady blocks: nothing allocated on the audio thread.
    Zorvik::Tests::AllocationCounter allocations;
    for (int block = 0; block < 3; ++block)
    {
        Process(*filter, in, out, nullptr, &midiOut);
        midiOut.Clear();
    }
    allocations.Stop();
    EXPECT_EQ(0, allocations.GetCount());
    // One more block after the counting supplies the samples and events checked below; the checks
    // themselves may allocate freely.
    Process(*filter, in, out, nullptr, &midiOut);
    EXPECT_EQ(0.5f, out[0][5]) << filter->ReadLog();
    // 1e-40 is an ordinary double but lies below the smallest normal float, about 1.18e-38. The
    // filter writes zero for it, as it does for the infinity and the NaN in the next two samples;
    // sample 3 was only doubled and stays 0.5, so the neighbours are not affected.
    EXPECT_EQ(0.0f, out[1][0]) << "a subnormal float";
    EXPECT_EQ(0.0f, out[1][1]) << "infinity";
    EXPECT_EQ(0.0f, out[1][2]) << "not a number";
    EXPECT_EQ(0.5f, out[1][3]);
    const auto& sent = midiOut.GetEvents();
    ASSERT_EQ(2, sent.GetCount());
    EXPECT_EQ(0.0, sent.GetAt(0)->GetTimeStamp());
    EXPECT_EQ(10.0, sent.GetAt(1)->GetTimeStamp());
    EXPECT_EQ(3, sent.GetAt(1)->GetSize());
    // The script sets byte2 to 0 after the first push and pushes the same object again. Finding
    // 100 in the first event shows that push stored a copy; a stored reference would give 0 here
    // and time stamp 10 for both.
    EXPECT_EQ(100, sent.GetAt(0)->GetData()[2]);
}

TEST_F(CQuilloryProcessingFixture, AudioPassesThroughWithoutAUsableScript)
{
    const struct {
        const char* script;
        bool secondOutputSilent;
        const char* shows;
    } cases[] = {
        {"string name = \"nothing\";", true, "no entry point: outputs beyond the inputs are silent"},
        {"void processSample(array<double>& s) { s[0] = ; }", false, "a failed script duplicates the last input"},
    };
    for (const auto& row : cases)
    {
        // One input and two outputs, so the second output has no input of its own and shows which
        // fallback ran. A script that builds but has no entry point leaves it silent; one that
        // does not compile gets the last input repeated, 0.75 on both outputs.
        auto filter = MakeFilter(row.script, 1, 2);
        CQuilloryTestChannels in(1, kBlock, 0.75f);
        CQuilloryTestChannels out(2, kBlock, 9.0f);
        Process(*filter, in, out);
        EXPECT_EQ(0.75f, out[0][7]) << row.shows;
        if (row.secondOutputSilent)
            EXPECT_TRUE(out.IsSilent(1)) << row.shows;
        else
            EXPECT_EQ(0.75f, out[1][7]) << row.shows;
    }
}

TEST_F(CQuilloryProcessingFixture, FailingBlockIsSilencedLoggedAndThenPassedThrough)
{
    // Reads one element past the end of the input events. Process is given no MIDI here, so the
    // length is 0 and index 0 already raises the exception.
    auto filter = MakeFilter("void processBlock(BlockData& data) {\n"
                             "  MidiEvent e = data.inputMidiEvents[data.inputMidiEvents.length];\n"
                             "}",
                             2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    EXPECT_EQ(0.0f, out[0][0]) << "the failed block is silenced";
    const std::string log = filter->ReadLog();
    EXPECT_NE(std::string::npos, log.find("Exception: Index out of bounds in ")) << log;
    EXPECT_NE(std::string::npos, log.find("Error: processing script failed\n")) << log;
    // A host asks for the cause: the exception with its place, not the line that follows it.
    std::string cause(Zorvik::Audio::DSP::kScriptFailureTextRoom, 'x');
    // The buffer's address travels as an integer argument, and the buffer must hold
    // kScriptFailureTextRoom characters. It is filled with 'x' beforehand, so the c_str() checks
    // below succeed only if the filter ends its text with a zero: otherwise the trailing x's would
    // keep it from being found in the log.
    EXPECT_EQ(1, filter->CallExtension(Zorvik::Audio::DSP::kExtensionScriptFailure,
                                       reinterpret_cast<std::intptr_t>(cause.data()), 0));
    EXPECT_EQ(0u, cause.find("Exception: Index out of bounds in ")) << cause.c_str();
    EXPECT_NE(std::string::npos, log.find(cause.c_str())) << cause.c_str();
    EXPECT_EQ(0, filter->CallExtension(Zorvik::Audio::DSP::kExtensionScriptFailure, 0, 0)) << "no buffer";

    // A failed block script is not called again: had it been, this block would be silenced like
    // the first. The input of 0.5 comes through instead, and published value 0 reads 2, where a
    // script still in service gives 0.
    Process(*filter, in, out);
    EXPECT_EQ(0.5f, out[1][4]) << "later blocks pass through";
    filter->ComputeOutputData();
    EXPECT_EQ(2.0, filter->GetPrivateOutputParamValues().GetValueAt(0));
}

} // namespace

namespace {

TEST_F(CQuilloryProcessingFixture, OutputsAreMappedIntoTheHostRange)
{
    auto filter = MakeFilter("array<double> outputParameters(2);\n"
                             "array<double> outputParametersMin = {-60, -60};\n"
                             "array<double> outputParametersMax = {0, 0};\n"
                             "array<double> inputParameters(1);\n"
                             "array<int> inputParametersSteps = {0};\n"
                             "void computeOutputData() { outputParameters[0] = -30; outputParameters[1] = -90; }\n"
                             "void processSample(array<double>& s) {}",
                             2, 2);
    // Each output is mapped from its script range to 0..100: (-30 + 60) / 60 * 100 = 50. The
    // second output, -90, would map to -50 and is held at 0. The third slot has no script output
    // behind it and reads 0.
    filter->ComputeOutputData();
    const auto& outputs = filter->GetOutputParamValues();
    EXPECT_DOUBLE_EQ(50.0, outputs.GetValueAt(0)) << "-30 of -60..0 on a 0..100 host parameter";
    EXPECT_EQ(0.0, outputs.GetValueAt(1)) << "clamped";
    EXPECT_EQ(0.0, outputs.GetValueAt(2)) << "outputs the script does not have";
    // The published values begin with the script state and the two counts. The input slots follow
    // from index 3 on, so indices 4 and 6 describe the one script input, and the output
    // descriptions begin at 3 + 4 * 48 = 195. The script gives that input no range, hence the
    // upper bound of 100.
    const auto& published = filter->GetPrivateOutputParamValues();
    EXPECT_EQ(1.0, published.GetValueAt(1)) << "In Params Count";
    EXPECT_EQ(2.0, published.GetValueAt(2)) << "Out Params Count";
    EXPECT_EQ(100.0, published.GetValueAt(4)) << "a slot without range shows a percentage";
    EXPECT_EQ(101.0, published.GetValueAt(6)) << "steps 0 show as 101";
    EXPECT_EQ(-60.0, published.GetValueAt(3 + 4 * 48)) << "Output Min 0";
}

TEST_F(CQuilloryProcessingFixture, TailLatencyAndSilenceQueries)
{
    // A tail of -1 stands for one without end and must come back unchanged. The meter's tail is
    // added to finite tails only; added to -1 it would turn an endless tail into an ordinary
    // length.
    auto endless = MakeFilter("int getTailSize() { return -1; }\nint getLatency() { return 32; }\n"
                              "void processBlock(BlockData& d) {}",
                              2, 2);
    EXPECT_EQ(-1, endless->GetTailSize());
    EXPECT_EQ(32, endless->GetLatency());

    auto finite = MakeFilter("int getTailSize() { return 1000; }\nbool wantSilence() { return false; }\n"
                             "void processBlock(BlockData& d) {}",
                             2, 2);
    EXPECT_GT(finite->GetTailSize(), 1000) << "the output meter's tail is added";

    auto sampleScript = MakeFilter("bool wantSilence() { return true; }\nvoid processSample(array<double>& s) {}", 2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.0f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    // ProcessSilence is called directly here, so the block is described by hand: both stream sets
    // and the sample count. The script's wantSilence answers true, and the false result shows that
    // this answer does not make a sample script run.
    Zorvik::Audio::DSP::FilterProcessData data;
    data.inputs = &in.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = kBlock;
    // A sample script never runs on silence once its tail is over; a block script runs when it asks.
    EXPECT_FALSE(sampleScript->ProcessSilence(data));

    const auto* info = finite->GetProcessInfo();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(9, info->GetConfigurations().GetCount());
    EXPECT_EQ(1, info->GetDefaultConfigurationIndex());
    EXPECT_STREQ("Tarnwick's Quillory", finite->GetProductInfo()->GetName());
}

} // namespace

namespace {

// The host asks for the tail after every block and the latency before the next; the block's own
// turn asks the script, and what it answers stays valid only until the next call into it.
TEST_F(CQuilloryProcessingFixture, TheTailAndLatencyFollowEveryBlockAndEveryUpdate)
{
    // Set before MakeFilter so that the filter is created with it. The tail sizes below are
    // compared exactly, and a meter tail would be added to each of them.
    settings.enableMeters = false; // no meter tail added
    auto filter = MakeFilter("array<double> inputParameters(1);\n"
                             "int blocks = 0, extra = 0;\n"
                             "void updateInputParameters() { extra = int(inputParameters[0] * 1000 + 0.5); }\n"
                             "void processBlock(BlockData& d) { blocks++; }\n"
                             "int getTailSize() { return blocks * 10000 + extra; }\n"
                             "int getLatency() { return blocks * 10 + extra; }",
                             2, 2);
    EXPECT_EQ(0, filter->GetTailSize());
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    EXPECT_EQ(10000, filter->GetTailSize());
    EXPECT_EQ(10, filter->GetLatency());
    // No tail or latency is asked for between this block and the update, so an answer kept from
    // the block would still be 20000 and 20. The update calls into the script and changes extra,
    // which makes such answers out of date.
    Process(*filter, in, out);
    Zorvik::Audio::DSP::CFilterProperties properties;
    properties.Resize(*filter);
    properties.GetParamsValues().SetValueAt(kQuilloryReservedParameters, 50.0);
    properties.GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(kQuilloryReservedParameters)->SetDirty();
    filter->UpdateInputs(properties);
    // Two blocks give 20000, and 50 % arrives as 0.5, so extra is int(0.5 * 1000 + 0.5) = 500:
    // together 20500. The latency is 2 * 10 + 500 = 520. Asking a second time gives the same
    // number, as a query does not move the script on.
    EXPECT_EQ(20500, filter->GetTailSize()) << "the update came after the block";
    EXPECT_EQ(20500, filter->GetTailSize());
    EXPECT_EQ(520, filter->GetLatency());
}

TEST_F(CQuilloryProcessingFixture, ScriptStuckInALoopIsAbortedAndThenPassedThrough)
{
    auto filter = MakeFilter("void processBlock(BlockData& data) { int i = 0; while (true) { i++; } }", 2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    // Returns only because the watchdog ends the loop, so this test takes about the two seconds of
    // the limit. The time is spent once: the next block goes past the failed script without
    // calling it.
    Process(*filter, in, out);
    EXPECT_EQ(0.0f, out[0][0]) << "the aborted block is silenced";
    EXPECT_NE(std::string::npos,
              filter->ReadLog().find("Error: script call aborted after running for more than 2 seconds\n"));
    Process(*filter, in, out);
    EXPECT_EQ(0.5f, out[0][0]) << "the failed script is passed by";
}

TEST_F(CQuilloryProcessingFixture, GlobalsThatNeverFinishInitialisingAreAbortedOnLoad)
{
    // The endless loop runs while x is being initialised, before any entry point could be called.
    // Aborting it makes the load itself fail, hence two log lines: one for the aborted call and
    // one for the script that was not initialised. From then on audio passes through as after a
    // compile error.
    auto filter = MakeFilter("int f() { while (true) {} return 0; }\nint x = f();\nvoid processSample(array<double>& s) {}", 2, 2);
    const std::string log = filter->ReadLog();
    EXPECT_NE(std::string::npos, log.find("Error: script call aborted after running for more than 2 seconds\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Error: failed to initialize script\n")) << log;
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    EXPECT_EQ(0.5f, out[0][0]) << "the failed script is passed by";
}

} // namespace

#include "Zorvik/Audio/Plugin/CFilterPropertiesVariations.h"

namespace {

TEST_F(CQuilloryProcessingFixture, SampleScriptFollowsARampFrameByFrame)
{
    auto filter = MakeFilter("array<double> inputParameters(1);\n"
                             "double updates = 0;\n"
                             "void updateInputParameters() { updates += 1; }\n"
                             "void processSample(array<double>& s) { s[0] = inputParameters[0]; s[1] = updates; }",
                             2, 2);
    // The start and end sets describe the parameter at both ends of the block, and
    // ComputeVariations derives the steps between them. It must come after both values are set and
    // the end set's change is marked.
    Zorvik::Audio::DSP::CFilterPropertiesVariations variations;
    variations.Initialize(*filter, 2);
    variations.GetStartSet().GetParamsValues().SetValueAt(kQuilloryReservedParameters, 0.0);
    variations.GetEndSet().GetParamsValues().SetValueAt(kQuilloryReservedParameters, 100.0);
    variations.GetEndSet().GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(kQuilloryReservedParameters)->SetDirty();
    variations.ComputeVariations(kBlock);

    CQuilloryTestChannels in(2, kBlock, 0.0f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Zorvik::Audio::DSP::FilterProcessData data;
    data.inputs = &in.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = kBlock;
    data.variations = &variations;
    filter->Process(data);
    // The ramp covers 0 to 1 over the 16 frames of a block, so frame n sees n / 16: 0 at the first
    // and 0.9375 at the last. The end value itself belongs to the frame after this block.
    for (int n = 0; n < kBlock; ++n)
        EXPECT_NEAR(0.0625 * n, out[0][n], 1e-6) << "frame " << n;
    // The second channel carries the number of updates so far. Only the growth within the block is
    // checked, 15 from the first of 16 frames to the last, because updates made before the block
    // may have raised the starting count.
    EXPECT_EQ(out[1][0] + kBlock - 1, out[1][kBlock - 1]) << "one updateInputParameters call per frame";
}

} // namespace

namespace {

TEST_F(CQuilloryProcessingFixture, MidiEventsAndQueuesAreCopiedNotShared)
{
    auto filter = MakeFilter("void processBlock(BlockData& data) {\n"
                             "  MidiEvent a; a.byte1 = 1;\n"
                             "  MidiEvent@ b = MidiEvent(a); b.byte1 = 2;\n"
                             "  data.outputMidiEvents.push(a); data.outputMidiEvents.push(b);\n"
                             "  for (uint i = 0; i < data.inputMidiEvents.length; ++i)\n"
                             "    data.outputMidiEvents.push(data.inputMidiEvents[i]);\n"
                             "  data.outputMidiEvents[2].byte2 = 99;\n"
                             "}",
                             2, 2);
    // Exactly one input event is needed. The script pushes its own two events first and then this
    // one, which lands at index 2, where the script changes byte2; with an empty input queue that
    // index would be out of bounds and the block would fail.
    Zorvik::Audio::MIDI::CBufferMIDITarget midiIn(4);
    Zorvik::Audio::MIDI::CMIDIEvent noteOn;
    noteOn.GetData()[0] = 0x90;
    noteOn.GetData()[2] = 64;
    noteOn.SetTimeStamp(5.0);
    midiIn.SendEvent(noteOn);
    Zorvik::Audio::MIDI::CBufferMIDITarget midiOut(8);
    CQuilloryTestChannels in(2, kBlock, 0.0f);
    CQuilloryTestChannels out(2, kBlock, 0.0f);
    Process(*filter, in, out, &midiIn.GetEvents(), &midiOut);
    const auto& sent = midiOut.GetEvents();
    ASSERT_EQ(3, sent.GetCount()) << filter->ReadLog();
    EXPECT_EQ(1, sent.GetAt(0)->GetData()[1]) << "the copy's change leaves its source alone";
    EXPECT_EQ(2, sent.GetAt(1)->GetData()[1]);
    // The script altered the queued event in place, so the output shows 99, while the time stamp
    // of 5 shows it is still the host's event that was forwarded. The host's own copy must keep
    // its 64.
    EXPECT_EQ(99, sent.GetAt(2)->GetData()[2]);
    EXPECT_EQ(5.0, sent.GetAt(2)->GetTimeStamp());
    EXPECT_EQ(64, midiIn.GetEvents().GetAt(0)->GetData()[2]) << "the host's event is not changed";
}

} // namespace

namespace {

TEST_F(CQuilloryProcessingFixture, FailingSampleScriptIsLoggedOncePerBlock)
{
    // An integer division by zero raises an exception in each of the 16 frames. Over two blocks
    // that would be 32 log entries if each were written; just one per block is expected.
    auto filter = MakeFilter("void processSample(array<double>& s) { int z = 0; s[0] = 1 / z; }", 2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    Process(*filter, in, out);
    const std::string log = filter->ReadLog();
    std::size_t exceptions = 0;
    // Continues one character after the last match, so each entry is counted once. The second
    // entry comes from the second block, which proves that the script was called again; a failed
    // block script, by contrast, is passed by.
    for (std::size_t at = log.find("Exception: "); at != std::string::npos; at = log.find("Exception: ", at + 1))
        ++exceptions;
    EXPECT_EQ(2u, exceptions) << log;
    filter->ComputeOutputData();
    EXPECT_EQ(0.0, filter->GetPrivateOutputParamValues().GetValueAt(0)) << "a failing frame does not fail the script";
}

} // namespace

namespace {

TEST_F(CQuilloryProcessingFixture, ReloadSwitchReloadsOnEveryChangeOfItsState)
{
    auto filter = MakeFilter("string name = \"first\";", 2, 2);
    // A local reference, so that the lambda can capture the fixture's folder by name.
    TempFolder& scripts = factory;
    // The order matters: the new file is in place before the switch changes, the load is awaited,
    // and RefreshOutputObjects then brings the new name into the output strings. Reading earlier
    // could return the previous script's name and make a reload look like none.
    auto nameAfter = [&filter, &scripts](double reload, const char* nextName) {
        scripts.WriteFile("default.cxx", std::string("string name = \"") + nextName + "\";");
        Zorvik::Audio::DSP::CFilterProperties properties;
        properties.Resize(*filter);
        properties.GetParamsValues().SetValueAt(0, reload);
        properties.GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(0)->SetDirty();
        filter->UpdateInputs(properties);
        filter->WaitForScriptLoad();
        filter->RefreshOutputObjects();
        return std::string(filter->GetOutputStringValues().GetValueAt(1));
    };
    filter->RefreshOutputObjects();
    EXPECT_STREQ("first", filter->GetOutputStringValues().GetValueAt(1));
    EXPECT_EQ("second", nameAfter(1.0, "second")) << "switched on";
    // 1.0 and 0.7 both count as on, so the value changes but the state does not. The file already
    // holds "third" at this point, and the old name shows that it was not read.
    EXPECT_EQ("second", nameAfter(0.7, "third")) << "still on: no reload";
    EXPECT_EQ("fourth", nameAfter(0.0, "fourth")) << "switched off";
}

// A set-up change starts the built script over: fresh globals and initialize see the new rate
// and block size, and the log still holds what the build wrote. A script file changed meanwhile
// is built again, with a log of its own.
TEST_F(CQuilloryProcessingFixture, ASetUpChangeStartsTheBuiltScriptOverUnlessItsFileChanged)
{
    // rate is a constant taken from sampleRate when the globals are made, so it follows a new
    // sample rate only if they are made again. starts would reach 2 if initialize ran again over
    // the old globals; fresh ones bring it back to 1.
    const char* script = "const double rate = sampleRate;\n"
                         "int starts = 0;\n"
                         "void initialize() { ++starts; print(\"started at \" + sampleRate + \"/\" + maxBlockSize); }\n"
                         "void processBlock(BlockData& data) {\n"
                         "  data.samples[0][0] = rate / 100000.0; data.samples[1][0] = starts;\n"
                         "}";
    auto filter = MakeFilter(script, 2, 2);
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    auto setUp = [&filter](double rate, int block) {
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.maxBlockSize = block;
        setup.inputsCount = 2;
        setup.outputsCount = 2;
        filter->Setup(rate, setup);
        filter->WaitForScriptLoad();
    };
    setUp(96000.0, kBlock * 2);
    Process(*filter, in, out);
    EXPECT_EQ(0.96f, out[0][0]) << "the globals are made again";
    EXPECT_EQ(1.0f, out[1][0]) << "from their initialisers";
    std::string log = filter->ReadLog();
    EXPECT_NE(std::string::npos, log.find("started at 96000/32")) << log;
    EXPECT_NE(std::string::npos, log.find("started at 48000/16")) << "the build's log is kept\n" << log;
    // The first and the last match are at the same place, so the log has no second load line: the
    // new start used the script already built.
    EXPECT_EQ(log.find("Loading script file"), log.rfind("Loading script file")) << log;

    // The added line is a script comment, so the behaviour stays the same and only the file's
    // content differs. That is enough for a new build, and the missing line for 96000 shows that
    // the log was started afresh with it.
    factory.WriteFile("default.cxx", std::string(script) + "\n// edited");
    setUp(44100.0, kBlock);
    Process(*filter, in, out);
    EXPECT_EQ(0.441f, out[0][0]);
    log = filter->ReadLog();
    EXPECT_NE(std::string::npos, log.find("started at 44100/16")) << log;
    EXPECT_EQ(std::string::npos, log.find("started at 96000")) << "built again, with a new log\n" << log;
}

} // namespace

#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CMessageLoop.h"
#include "System/TestCommand.h"

#include <mutex>

namespace {

// A message loop (the plug-in's idle output steps) runs its script calls itself, in the
// worker's turn, between the blocks an audio thread hands to the worker: none is lost, and the
// watchdog stops one that never ends.
TEST_F(CQuilloryProcessingFixture, OutputStepsOnAMessageLoopRunBetweenBlocks)
{
    // steps counts the calls of computeOutputData and goes out over a range of 0..1000, so the
    // host value tells how many output steps really reached the script.
    auto filter = MakeFilter("array<double> outputParameters(1);\n"
                             "array<double> outputParametersMin = {0};\n"
                             "array<double> outputParametersMax = {1000};\n"
                             "double steps = 0, peak = 0;\n"
                             "void processBlock(BlockData& data) {\n"
                             "  for (uint i = 0; i < data.samplesToProcess; ++i) if (data.samples[0][i] > peak) peak = data.samples[0][i];\n"
                             "}\n"
                             "void computeOutputData() { steps += 1; outputParameters[0] = steps; peak = 0; }",
                             2, 2);
    constexpr int loopSteps = 100;
    Zorvik::System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    Zorvik::System::CEvent done(false);
    int ran = 0;
    std::mutex processLock; // the plug-in's: blocks and output steps take turns
    // The step posts itself again until it has run 100 times, so the loop always has at most one
    // of them waiting. ran is touched by the loop's thread alone and needs no lock. The posting
    // happens after the guard's scope has ended, so the lock is not held while the loop is called.
    ZorvikTest::CFunctionCommand step([&] {
        {
            const std::lock_guard<std::mutex> guard(processLock);
            filter->ComputeOutputData();
        }
        if (++ran == loopSteps)
            done.Set();
        else
            loop.InvokeAsync(&step, false);
    });
    loop.InvokeAsync(&step, false);
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    // At least one block runs, and blocks go on until the last step has reported. Wait(0) only
    // polls, and the guard is released before it, which gives the loop's thread its chance at the
    // lock between two blocks.
    do {
        const std::lock_guard<std::mutex> guard(processLock);
        Process(*filter, in, out);
    } while (!done.Wait(0));
    // The loop is stopped before step, done and the lock go out of scope, as its thread uses all
    // three by reference.
    loop.Stop();
    EXPECT_EQ(0.5f, out[0][0]);
    // One more step from this thread brings the count to 101. On the host's scale that is 101 /
    // 1000 * 100 = 10.1, and a single lost or doubled step would shift it by 0.1.
    filter->ComputeOutputData();
    EXPECT_DOUBLE_EQ((loopSteps + 1) * 0.1, filter->GetOutputParamValues().GetValueAt(0))
        << "every step ran the script once (steps of 0..1000 on a 0..100 host parameter)";
}

TEST_F(CQuilloryProcessingFixture, AnOutputStepStuckOnAMessageLoopIsAborted)
{
    auto filter = MakeFilter("void computeOutputData() { while (true) {} }\n"
                             "void processBlock(BlockData& data) {}",
                             2, 2);
    {
        Zorvik::System::CMessageLoop loop;
        ASSERT_TRUE(loop.Start());
        ZorvikTest::CFunctionCommand step([&] { filter->ComputeOutputData(); });
        // InvokeSync comes back once the step has run, and the step ends only when the watchdog
        // stops the script. The log can therefore be read without further waiting.
        ASSERT_TRUE(loop.InvokeSync(&step, false));
    } // the loop's thread ends before the script
    EXPECT_NE(std::string::npos,
              filter->ReadLog().find("Error: script call aborted after running for more than 2 seconds\n"));
    CQuilloryTestChannels in(2, kBlock, 0.5f);
    CQuilloryTestChannels out(2, kBlock, 9.0f);
    Process(*filter, in, out);
    EXPECT_EQ(0.5f, out[0][0]) << "the failed script is passed by";
}

} // namespace

#include <thread>

namespace {

// A host's audio thread runs the blocks and asks for a reload between two of them: while the
// worker loads, blocks pass through, and the new script takes over between blocks, never within
// one. The thread runs the script itself from its first block, allocating nothing.
TEST_F(CQuilloryProcessingFixture, AReloadAskedForBetweenBlocksPassesAudioThroughThenSwapsScripts)
{
    // Three levels tell the states apart for an input of 0.25: 0.5 from this doubling script, 0.25
    // when audio passes through, and 0.75 from the tripling script that replaces it.
    auto filter = MakeFilter("void processBlock(BlockData& data) {\n"
                             "  for (uint c = 0; c < data.samples.length(); ++c)\n"
                             "    for (uint n = 0; n < data.samplesToProcess; ++n) data.samples[c][n] *= 2;\n"
                             "}",
                             2, 2);
    factory.WriteFile("default.cxx", "void processBlock(BlockData& data) {\n"
                                     "  for (uint c = 0; c < data.samples.length(); ++c)\n"
                                     "    for (uint n = 0; n < data.samplesToProcess; ++n) data.samples[c][n] *= 3;\n"
                                     "}");
    // The new file and the reload properties are prepared before the audio thread starts, so that
    // inside the counted stretch only UpdateInputs itself is needed to ask for the reload.
    Zorvik::Audio::DSP::CFilterProperties reload;
    reload.Resize(*filter);
    reload.GetParamsValues().SetValueAt(0, 1.0);
    reload.GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(0)->SetDirty();

    std::vector<float> levels; // one per block while they change, then the last
    bool uniform = true;
    long long allocations = -1;
    std::thread audio([&] {
        CQuilloryTestChannels in(2, kBlock, 0.25f);
        CQuilloryTestChannels out(2, kBlock, 9.0f);
        // Room for the recorded levels is taken before the counter exists; otherwise push_back
        // could allocate and be blamed on the filter.
        levels.reserve(64);
        Zorvik::Tests::AllocationCounter counter;
        // Ends as soon as the tripled level arrives. The block limit keeps the test from running
        // forever if the new script does not take over, and the check on the last level then
        // fails.
        for (int block = 0; block < 1000000 && (levels.empty() || levels.back() != 0.75f); ++block)
        {
            // Blocks 0 to 2 run the first script, which guarantees 0.5 as the first recorded
            // level. The request is made just before block 3, between two calls of Process.
            if (block == 3)
                filter->UpdateInputs(reload);
            Process(*filter, in, out);
            // Compares both channels with the very first sample. A script swapped in partway
            // through the block, or for one channel alone, would leave two levels in it.
            for (int c = 0; c < 2; ++c)
                for (int n = 0; n < kBlock; ++n)
                    uniform = uniform && out[c][n] == out[0][0];
            // Repeated levels are recorded once, so a run of any length shrinks to something like
            // 0.5, 0.25, 0.75. If the new script is ready at once, the middle entry is absent.
            if (levels.empty() || levels.back() != out[0][0])
                levels.push_back(out[0][0]);
        }
        allocations = counter.GetCount();
    });
    // levels, uniform and allocations are written by the audio thread without a lock, so they may
    // be read only after the join.
    audio.join();
    filter->WaitForScriptLoad();
    EXPECT_TRUE(uniform) << "a block is one script's, or passed through";
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(0.5f, levels.front()) << "the first script";
    EXPECT_EQ(0.75f, levels.back()) << "the reloaded one";
    // Checks the entries strictly between the first and the last. With two entries the loop does
    // nothing, and writing k + 1 on the left avoids subtracting from an unsigned size.
    for (std::size_t k = 1; k + 1 < levels.size(); ++k)
        EXPECT_EQ(0.25f, levels[k]) << "only passed-through blocks in between";
    EXPECT_EQ(0, allocations);
}

} // namespace
