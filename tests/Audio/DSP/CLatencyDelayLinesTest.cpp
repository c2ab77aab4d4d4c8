/*
 * Checks delay lines that keep a bypassed signal in time with a processed one. While processing
 * runs, Feed stores the input; ProcessBypassed then gives out the delayed input, starting with
 * what was fed before. The tests use ramps, so an output value tells which input sample it came
 * from.
 */
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CLatencyDelayLines.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zorvik::Audio::DSP;

constexpr int kBlock = 512;

// Two channels of one block over buffers of their own; channel c holds c * 10000 + k at k.
struct TwoChannels {
    // The second channel starts 10000 higher, so samples that end up in the wrong channel are
    // noticed.
    explicit TwoChannels(int first) : samples{Ramp(first), Ramp(10000 + first)} {}

    static std::vector<float> Ramp(int first)
    {
        std::vector<float> ramp;
        for (int k = 0; k < kBlock; ++k)
            ramp.push_back(static_cast<float>(first + k));
        return ramp;
    }

    std::vector<float> samples[2];
    // The streams point into samples, and the list is built over the streams, so the three members
    // must stay in this order. A copy of the struct would still point into the original.
    CAudioStream streams[2] = {CAudioStream(samples[0].data(), kBlock), CAudioStream(samples[1].data(), kBlock)};
    CAudioStreams list{2, streams};
};

TEST(CLatencyDelayLines, ABypassFedWhileProcessingStartsInTime)
{
    CLatencyDelayLines lines;
    lines.SetChannelsAndMaxDelay(256, 2);
    lines.SetDelay(256);
    TwoChannels processed(0), processedOutputs(0);
    lines.Feed(&processed.list, &processedOutputs.list, kBlock);

    TwoChannels next(kBlock), outputs(-1);
    {
        // The inner scope ends the counter before the checks on the samples.
        const Zorvik::Tests::AllocationCounter allocations;
        lines.ProcessBypassed(&next.list, &outputs.list, kBlock);
        EXPECT_EQ(allocations.GetCount(), 0);
    }
    for (int c = 0; c < 2; ++c) {
        // The first output is 512 - 256 = 256 and the last is 1024 - 257 = 767, so the ramp runs
        // on across the two blocks without a gap.
        EXPECT_EQ(outputs.samples[c][0], c * 10000 + kBlock - 256) << "the fed block's tail comes first";
        EXPECT_EQ(outputs.samples[c][kBlock - 1], c * 10000 + 2 * kBlock - 257);
    }
}

TEST(CLatencyDelayLines, DelayZeroCopiesAndExtraOutputsAreSilent)
{
    CLatencyDelayLines lines;
    lines.SetChannelsAndMaxDelay(256, 2);
    lines.SetDelay(0);
    TwoChannels inputs(5), outputs(-1);
    // One input against two outputs: the first is copied, the second has no source and must be
    // silenced.
    CAudioStreams oneInput(1, inputs.streams);
    lines.ProcessBypassed(&oneInput, &outputs.list, kBlock);
    EXPECT_EQ(outputs.samples[0], inputs.samples[0]);
    EXPECT_TRUE(outputs.streams[1].IsSilent()) << "an output past the inputs";
}

TEST(CLatencyDelayLines, WithoutInputsTheLinesDrainAndClearForgetsThem)
{
    CLatencyDelayLines lines;
    lines.SetChannelsAndMaxDelay(8, 2);
    lines.SetDelay(4);
    TwoChannels inputs(1), outputs(-1);
    lines.ProcessBypassed(&inputs.list, &outputs.list, kBlock);

    TwoChannels drained(-1);
    // The inputs were 1 to 512 with a delay of 4, so 509 to 512 are still in the line. They come
    // out first, then zeros.
    lines.ProcessBypassed(nullptr, &drained.list, 8);
    EXPECT_EQ((std::vector<float>(drained.samples[0].begin(), drained.samples[0].begin() + 5)),
              (std::vector<float>{kBlock - 3, kBlock - 2, kBlock - 1, kBlock, 0}));

    // Fills the line again, so that Clear has four samples to forget.
    lines.ProcessBypassed(&inputs.list, &outputs.list, kBlock);
    lines.Clear();
    TwoChannels cleared(-1);
    lines.ProcessBypassed(nullptr, &cleared.list, 4);
    EXPECT_EQ((std::vector<float>(cleared.samples[0].begin(), cleared.samples[0].begin() + 4)),
              (std::vector<float>(4, 0.f)));

    // The delay is now 64, after a set-up with 8. Within the first 64 samples none of the new
    // input may come out yet, so anything but zero would be old memory.
    lines.SetDelay(64);
    TwoChannels grown(-1);
    lines.ProcessBypassed(&inputs.list, &grown.list, 64);
    EXPECT_EQ((std::vector<float>(grown.samples[1].begin(), grown.samples[1].begin() + 64)),
              (std::vector<float>(64, 0.f)))
        << "a line that grows starts cleared";
}

} // namespace
