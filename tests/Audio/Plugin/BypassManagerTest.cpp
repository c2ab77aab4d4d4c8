/*
 * Runs CFilterBypassManager around a recording filter and checks what is heard, and what the
 * filter is given, as bypass goes on and off. The manager is set up with the filter, the sample
 * rate and the block size, then takes blocks through Process or ProcessSilence, with SetBypass
 * called between them. Normally it fades between the filter's output and the input delayed by the
 * latency, while a filter that handles bypass itself receives the caller's buffers. CBypassRun
 * feeds a ramp and FedSample gives the same ramp by index, so a wrong delay shows as a wrong
 * number. Where a case chooses a fade time, it does so before Setup.
 */
#include "Audio/DSP/StreamTestSupport.h"
#include "Audio/FilterTestSupport.h"
#include "AllocationCounter.h"

#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/Plugin/CFilterBypassManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zorvik::Audio::DSP;
using ZorvikTest::CRecordingFilter;
using ZorvikTest::CTestChannels;

namespace {

// Feeds a running ramp through the manager block by block and keeps every output sample.
class CBypassRun {
public:
    // The manager is held by reference and must outlive the run. At most two outputs fit, as heard
    // has two vectors.
    CBypassRun(CFilterBypassManager& manager, int inputs, int outputs, int blockSize)
        : m_manager(manager), m_inputs(inputs), m_outputs(outputs), m_blockSize(blockSize)
    {
    }

    void Blocks(int count)
    {
        for (int b = 0; b < count; ++b) {
            CTestChannels in(m_inputs, m_blockSize);
            // The ramp has no negative values, so an output sample left unwritten shows up as
            // -100.
            CTestChannels out(m_outputs, m_blockSize, -100.0f);
            for (int c = 0; c < m_inputs; ++c)
                for (int k = 0; k < m_blockSize; ++k)
                    in[c][k] = static_cast<float>(m_fed + k + 1 + 1000 * c);
            FilterProcessData data;
            data.inputs = &in.Streams();
            data.outputs = &out.Streams();
            data.samplesCount = m_blockSize;
            m_manager.Process(data);
            m_fed += m_blockSize;
            for (int c = 0; c < m_outputs; ++c)
                for (int k = 0; k < m_blockSize; ++k)
                    heard[c].push_back(out[c][k]);
        }
    }

    std::vector<float> heard[2];

private:
    CFilterBypassManager& m_manager;
    int m_inputs;
    int m_outputs;
    int m_blockSize;
    int m_fed = 0;
};

// Sample k of channel c of what CBypassRun feeds (0 before the first).
float FedSample(int k, int c = 0)
{
    // A negative index stands for the time before the first block, when a delay line gives out
    // silence.
    return k < 0 ? 0.0f : static_cast<float>(k + 1 + 1000 * c);
}

} // namespace

TEST(BypassManagerTest, FadeStepNeverShorterThanTheLatency)
{
    struct Case {
        int latency;
        float step;
    };
    // 10 ms at 48 kHz are 480 samples, which covers latencies of 0 and 64. A latency of 1000
    // samples is longer than that, so the fade stretches to 1000 samples.
    for (const Case c : {Case{0, 1.0f / 480}, Case{64, 1.0f / 480}, Case{1000, 1.0f / 1000}}) {
        CRecordingFilter filter(2, 2);
        filter.SetLatencyTo(c.latency);
        CFilterBypassManager manager;
        manager.SetFadeTime(10.0);
        manager.Setup(&filter, 48000, 512);
        EXPECT_FLOAT_EQ(manager.GetFadeStep(), c.step) << c.latency;
        EXPECT_EQ(manager.GetLatency(), c.latency);
    }
}

TEST(BypassManagerTest, BypassedOutputIsTheInputDelayedByTheLatency)
{
    const int latency = 64;
    CRecordingFilter filter(2, 2);
    filter.SetLatencyTo(latency);
    filter.gain = 0.0;  // processed output is silence, so only the dry signal is heard
    CFilterBypassManager manager;
    manager.SetFadeTime(10.0);
    manager.Setup(&filter, 48000, 256);
    CBypassRun run(manager, 2, 2, 256);
    run.Blocks(2);
    EXPECT_EQ(run.heard[0][100], 0.0f);
    manager.SetBypass(true);
    run.Blocks(8);  // 2 x 480 samples of fades, then steady bypass
    // 512 active samples, 960 of fades and a spare block of 256 make 1728, which leaves 832 of the
    // 2560 samples to compare exactly.
    const int steady = 2 * 256 + 2 * 480 + 256;
    for (int k = steady; k < 10 * 256; ++k)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(run.heard[c][k], FedSample(k - latency, c)) << "sample " << k << " channel " << c;
    // The fade is gradual: half way through the output fade the dry signal is at half gain.
    EXPECT_NEAR(run.heard[0][2 * 256 + 240], 0.5f * FedSample(2 * 256 + 240 - latency), 2.0f);

    // Back to active: the outputs fade to the processed signal.
    manager.SetBypass(false);
    run.Blocks(6);
    EXPECT_EQ(run.heard[1].back(), 0.0f);
}

TEST(BypassManagerTest, SwitchBeforeTheFirstBlockIsImmediateAndMIDIPasses)
{
    CRecordingFilter filter(2, 2);
    filter.SetTail(-1);
    CFilterBypassManager manager;
    manager.SetFadeTime(10.0);
    manager.Setup(&filter, 48000, 64);
    // No block has been heard yet, so there is nothing to fade from, and the very first output
    // sample is already the dry one in spite of the 10 ms fade time.
    manager.SetBypass(true);

    Zorvik::Audio::MIDI::CBufferMIDITarget midiIn(8);
    Zorvik::Audio::MIDI::CMIDIEvent note;
    note.GetData()[0] = 0x90;
    midiIn.SendEvent(note);
    Zorvik::Audio::MIDI::CBufferMIDITarget midiOut(8);
    CTestChannels in(2, 64, 0.25f);
    CTestChannels out(2, 64, -1.0f);
    FilterProcessData data;
    data.inputs = &in.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = 64;
    data.midiInput = &midiIn.GetEvents();
    data.midiOutput = &midiOut;
    manager.Process(data);
    EXPECT_EQ(out[0], std::vector<float>(64, 0.25f));
    ASSERT_EQ(midiOut.GetEvents().GetCount(), 1);
    EXPECT_EQ(midiOut.GetEvents().GetAt(0)->GetData()[0], 0x90);
    // The filter ran on silence, without the MIDI.
    ASSERT_NE(filter.lastData.midiInput, nullptr);
    // The filter gets an empty event list rather than null, and not the caller's output target, so
    // the single note in midiOut is the one passed through.
    EXPECT_EQ(filter.lastData.midiInput->GetCount(), 0);
    EXPECT_NE(filter.lastData.midiOutput, &midiOut);
    EXPECT_EQ(filter.lastFirstInput, 0.0f);
}

TEST(BypassManagerTest, MonoInputOnEveryOutputWhileBypassed)
{
    CRecordingFilter filter(1, 2);
    filter.SetLatencyTo(3);
    CFilterBypassManager manager;
    manager.Setup(&filter, 48000, 32);
    manager.SetBypass(true);
    CBypassRun run(manager, 1, 2, 32);
    run.Blocks(2);
    // Bypass was set before the first block, so the comparison can start at sample 0: three zeros
    // for the latency, then 1, 2, 3 and so on, the same on both outputs.
    for (int k = 0; k < 64; ++k) {
        ASSERT_EQ(run.heard[0][k], FedSample(k - 3)) << k;
        ASSERT_EQ(run.heard[1][k], FedSample(k - 3)) << k;
    }
}

TEST(BypassManagerTest, FilterThatHandlesBypassGetsEveryBlockUnchanged)
{
    CRecordingFilter filter(2, 2);
    filter.handlesBypass = true;
    CFilterBypassManager manager;
    manager.SetFadeTime(10.0);
    manager.Setup(&filter, 48000, 64);
    CTestChannels in(2, 64, 0.5f);
    CTestChannels out(2, 64);
    FilterProcessData data;
    data.inputs = &in.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = 64;
    manager.Process(data);
    manager.SetBypass(true);
    manager.Process(data);
    // Comparing the stream pointers themselves shows that no copy, delay or fade of the manager
    // stands in between, even with bypass on.
    EXPECT_EQ(filter.lastData.inputs, &in.Streams());
    EXPECT_EQ(filter.lastData.outputs, &out.Streams());
    EXPECT_EQ(out[1], std::vector<float>(64, 0.5f));
}

TEST(BypassManagerTest, BlocksAllocateNothingInAnyState)
{
    CRecordingFilter filter(2, 2);
    filter.SetLatencyTo(32);
    filter.SetTail(-1);
    filter.Setup(48000, FilterSetupData());
    CFilterBypassManager manager;
    manager.SetFadeTime(1.0);
    manager.Setup(&filter, 48000, 128);
    CTestChannels in(2, 128, 0.5f);
    CTestChannels out(2, 128);
    FilterProcessData data;
    data.inputs = &in.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = 128;
    // This block runs before the counter exists, so anything allocated once on first use is not
    // counted.
    manager.Process(data);

    Zorvik::Tests::AllocationCounter counter;
    // Bypass goes on at blocks 0 and 12 and off at 6 and 18. Blocks 4, 9, 14 and 19 are silent, so
    // silence meets each setting twice.
    for (int block = 0; block < 24; ++block) {
        if (block % 6 == 0)
            manager.SetBypass(block % 12 == 0);
        if (block % 5 == 4)
            manager.ProcessSilence(data);
        else
            manager.Process(data);
    }
    EXPECT_EQ(counter.GetCount(), 0);
}

TEST(BypassManagerTest, SwitchDuringAFadeReversesIt)
{
    CRecordingFilter filter(2, 2);
    filter.gain = 0.0;  // processed output is silence
    CFilterBypassManager manager;
    manager.SetFadeTime(10.0);
    manager.Setup(&filter, 48000, 120);
    CBypassRun run(manager, 2, 2, 120);
    run.Blocks(1);
    manager.SetBypass(true);
    run.Blocks(2);  // 240 of the 480 samples of the output fade towards dry
    EXPECT_GT(run.heard[0].back(), 0.0f);
    // The output fade stands half way, and the input fade would start only after it. Turning back
    // therefore takes 240 samples, two of the three blocks that follow.
    manager.SetBypass(false);
    run.Blocks(3);  // the same 240 samples back to processed, without an input fade
    EXPECT_EQ(run.heard[0].back(), 0.0f);
    // The way back covers samples 360 to 599. Sample 610 lies just past it and is silent, while
    // sample 420 lies inside it and still carries dry sound, so the return is no jump.
    EXPECT_EQ(run.heard[0][5 * 120 + 10], 0.0f);
    EXPECT_GT(run.heard[0][3 * 120 + 60], 0.0f);
}

TEST(BypassManagerTest, SilentBlocksCompleteTheFadesAndKeepTheDelay)
{
    const int latency = 16;
    CRecordingFilter filter(2, 2);
    filter.SetLatencyTo(latency);
    filter.SetTail(-1);
    CFilterBypassManager manager;
    manager.SetFadeTime(1.0);  // 48 samples at 48 kHz
    manager.Setup(&filter, 48000, 64);
    CBypassRun run(manager, 2, 2, 64);
    run.Blocks(1);
    manager.SetBypass(true);
    // 128 samples hold both fades of 48, so bypass is steady when the silent blocks begin.
    run.Blocks(2);
    // Silent blocks: the delay lines still give out the last sound, then silence.
    CTestChannels silent(2, 64);
    CTestChannels out(2, 64, -1.0f);
    FilterProcessData data;
    data.inputs = &silent.Streams();
    data.outputs = &out.Streams();
    data.samplesCount = 64;
    EXPECT_TRUE(manager.ProcessSilence(data));
    // 192 samples have been fed, so the delay still holds ramp samples 176 to 191, with the values
    // 177 to 192.
    for (int k = 0; k < latency; ++k)
        EXPECT_EQ(out[0][k], FedSample(3 * 64 - latency + k)) << k;
    EXPECT_EQ(out[0][latency], 0.0f);
    manager.SetBypass(false);
    // Two silent blocks of 64 samples cover the 96 of both fades, so the next block is heard
    // without any fade.
    manager.ProcessSilence(data);
    manager.ProcessSilence(data);
    EXPECT_EQ(manager.GetFadeStep() > 0.0f, true);
    run.Blocks(1);
    // Steady active again: the filter's output (the input itself) is heard.
    EXPECT_EQ(run.heard[0].back(), FedSample(4 * 64 - 1));
}
