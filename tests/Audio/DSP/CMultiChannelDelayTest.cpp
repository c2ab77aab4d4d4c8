/*
 * Checks a delay of whole samples that keeps a ring for each channel. Setup gives the longest
 * delay and the channel count, SetDelay the delay in use, and Process writes a block into the
 * rings while it reads the delayed one out. Write only fills the rings, and Flush only empties
 * them and tells whether a tail was left. Outputs are filled with 9 beforehand, so a sample that
 * nobody wrote is seen.
 */
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CMultiChannelDelay.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zorvik::Audio::DSP::CAudioStream;
using Zorvik::Audio::DSP::CAudioStreams;
using Zorvik::Audio::DSP::CMultiChannelDelay;

// Channels of one block over vectors the test owns, optionally interleaved (stride 2 slices of
// one buffer, the second slot of each frame unused).
class DelayChannels {
public:
    DelayChannels(int channels, int samples, int stride = 1, float fill = 0.f)
        : m_stride(stride), m_data(channels, std::vector<float>(samples * stride, fill))
    {
        for (auto& channel : m_data)
            m_streams.emplace_back(channel.data(), samples, 0, stride);
        // Built after the loop, because adding streams can move them in memory and the list needs
        // their final address.
        m_list = std::make_unique<CAudioStreams>(channels, m_streams.data());
    }

    CAudioStreams* Get() { return m_list.get(); }
    // Goes to the vector and not through the stream, so looking at a sample does not make a silent
    // stream audible.
    float& At(int channel, int k) { return m_data[channel][k * m_stride]; }
    CAudioStream& Stream(int channel) { return m_streams[channel]; }
    std::vector<float> Samples(int channel, int n)
    {
        std::vector<float> samples;
        for (int k = 0; k < n; ++k)
            samples.push_back(At(channel, k));
        return samples;
    }

private:
    int m_stride;
    std::vector<std::vector<float>> m_data;
    std::vector<CAudioStream> m_streams;
    std::unique_ptr<CAudioStreams> m_list;
};

std::vector<float> Ramp(int first, int n)
{
    std::vector<float> ramp;
    for (int i = 0; i < n; ++i)
        ramp.push_back(static_cast<float>(first + i));
    return ramp;
}

// Feeds input through the delay in blocks; in place means the output streams are the inputs.
std::vector<float> DelayedInBlocks(CMultiChannelDelay& delay, const std::vector<float>& input, int block, int stride,
                                   bool inPlace)
{
    std::vector<float> output;
    for (std::size_t start = 0; start < input.size(); start += block) {
        const int n = static_cast<int>(std::min<std::size_t>(block, input.size() - start));
        // New buffers for each block, so what carries over from one block to the next can only
        // come from the delay. The last block may be shorter: 600 samples in blocks of 64 leave
        // 24.
        DelayChannels in(1, n, stride), out(1, n, stride, 9.f);
        for (int k = 0; k < n; ++k)
            in.At(0, k) = input[start + k];
        // In place, each input sample must be stored before its slot is overwritten by the output.
        delay.Process(in.Get(), inPlace ? in.Get() : out.Get(), n);
        for (float x : (inPlace ? in : out).Samples(0, n))
            output.push_back(x);
    }
    return output;
}

TEST(CMultiChannelDelay, DelaysByWholeSamplesInAnyBlockShape)
{
    EXPECT_EQ(
        [] {
            CMultiChannelDelay delay(1);
            delay.Setup(8, 1);
            delay.SetDelay(3);
            return DelayedInBlocks(delay, Ramp(1, 5), 5, 1, false);
        }(),
        (std::vector<float>{0, 0, 0, 1, 2}));

    // Every path (block copies, the sample loop for strided or shared buffers) against the
    // plain rule: output t is input t - delay. A delay equal to the ring size uses all of it.
    for (int samples : {1, 3, 64, 100, 128}) {
        // The blocks are shorter, equal and longer than the delays. With a delay of 1 and a block
        // of 200, most of the output comes from the same block.
        for (int block : {1, 7, 64, 200}) {
            // Layout 0 has separate buffers without gaps, 1 works in place, and 2 uses a stride of
            // 2.
            for (int layout = 0; layout < 3; ++layout) {
                SCOPED_TRACE("delay " + std::to_string(samples) + ", block " + std::to_string(block) + ", layout "
                             + std::to_string(layout));
                CMultiChannelDelay delay(1);
                delay.Setup(samples, 1);
                delay.SetDelay(samples);
                const std::vector<float> input = Ramp(1, 600);
                const auto output = DelayedInBlocks(delay, input, block, layout == 2 ? 2 : 1, layout == 1);
                std::vector<float> expected(600, 0.f);
                // The first outputs, as many as the delay, stay zero; with a delay of 3, output 3
                // is input 0.
                for (int t = samples; t < 600; ++t)
                    expected[t] = input[t - samples];
                ASSERT_EQ(output, expected);
            }
        }
    }
}

TEST(CMultiChannelDelay, NoDelayCopiesAndForgetsTheRing)
{
    CMultiChannelDelay delay(1);
    delay.Setup(16, 1);
    delay.SetDelay(2);
    EXPECT_EQ(DelayedInBlocks(delay, Ramp(1, 3), 3, 1, false), (std::vector<float>{0, 0, 1}));
    delay.SetDelay(0);
    EXPECT_EQ(DelayedInBlocks(delay, Ramp(4, 3), 3, 1, false), (std::vector<float>{4, 5, 6}));
    // The ring held 2 and 3 when the delay was switched off, and 4 to 6 passed without it. None of
    // these may turn up now, so the delay starts from zeros.
    delay.SetDelay(2);
    EXPECT_EQ(DelayedInBlocks(delay, Ramp(7, 3), 3, 1, false), (std::vector<float>{0, 0, 7}));
}

TEST(CMultiChannelDelay, FlushLetsTheTailOutThenReportsTheEnd)
{
    CMultiChannelDelay delay(1);
    delay.Setup(100, 1);
    delay.SetDelay(100);
    // Of the 192 samples, 92 have come out and 93 to 192 are still in the ring.
    DelayedInBlocks(delay, Ramp(1, 192), 64, 1, false);

    std::vector<float> tail;
    // The first flush gives 64 samples and the second the other 36, filled up with 28 zeros. The
    // third finds nothing, clears its output and answers false.
    const bool expected[] = {true, true, false};
    for (bool due : expected) {
        DelayChannels out(1, 64, 1, 9.f);
        EXPECT_EQ(delay.Flush(out.Get(), 64), due);
        for (float x : out.Samples(0, 64))
            tail.push_back(x);
    }
    std::vector<float> wanted = Ramp(93, 100);
    wanted.resize(192, 0.f);
    EXPECT_EQ(tail, wanted);
    // After the end, a flush without outputs is accepted and still answers false.
    EXPECT_FALSE(delay.Flush(nullptr, 64));
}

TEST(CMultiChannelDelay, OutputsPastTheDelayedChannelsAreSilenced)
{
    struct {
        const char* shows;
        int channels, inputs, outputs;
    } cases[] = {
        {"more outputs than inputs", 3, 1, 3},
        {"more outputs than channels", 2, 2, 4},
        {"fewer outputs than channels", 4, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        CMultiChannelDelay delay;
        delay.Setup(4, c.channels);
        delay.SetDelay(1);
        DelayChannels in(c.inputs, 4, 1, 5.f), out(c.outputs, 4, 1, 9.f);
        // Makes the outputs audible first, so a silent flag found after Process was set by
        // Process.
        for (int i = 0; i < c.outputs; ++i)
            out.Stream(i).GetBuffer();
        delay.Process(in.Get(), out.Get(), 4);
        for (int i = 0; i < c.outputs; ++i) {
            // A channel needs both a ring and an input. Three channels with one input delay only
            // output 0.
            const bool delayed = i < std::min(c.channels, c.inputs);
            EXPECT_EQ(out.Samples(i, 4), delayed ? (std::vector<float>{0, 5, 5, 5}) : std::vector<float>(4, 0.f)) << i;
            EXPECT_EQ(out.Stream(i).IsSilent(), !delayed) << i;
        }
        DelayChannels tail(c.outputs, 4, 1, 9.f);
        // The ring's last sample, a 5, comes out first on the delayed channels. Rings that got no
        // input give 0.
        delay.Flush(tail.Get(), 4);
        for (int i = 0; i < c.outputs; ++i)
            EXPECT_EQ(tail.Samples(i, 1)[0], i < std::min(c.channels, c.inputs) ? 5.f : 0.f) << i;
    }
}

TEST(CMultiChannelDelay, WriteFeedsTheRingsWithoutOutput)
{
    CMultiChannelDelay delay(1);
    delay.Setup(4, 1);
    delay.SetDelay(2);
    DelayChannels in(1, 2), out(1, 2, 1, 9.f);
    in.At(0, 0) = 1.f;
    in.At(0, 1) = 2.f;
    delay.Write(in.Get(), out.Get(), 2);
    // The outputs are passed in but keep their 9s. The 1 and 2 that were written come out ahead of
    // the 3 and 4 in the next block.
    EXPECT_EQ(out.Samples(0, 2), (std::vector<float>{9, 9}));
    EXPECT_EQ(DelayedInBlocks(delay, Ramp(3, 2), 2, 1, false), (std::vector<float>{1, 2}));
}

TEST(CMultiChannelDelay, ProcessAndFlushAllocateNothing)
{
    CMultiChannelDelay delay;
    delay.Setup(512, 2);
    delay.SetDelay(100);
    DelayChannels in(2, 512, 1, 0.5f), out(2, 512), interleaved(2, 512, 2);
    // The buffers exist by now, so the count covers just the calls below: plain, strided output,
    // in place, and flush.
    Zorvik::Tests::AllocationCounter counter;
    delay.Process(in.Get(), out.Get(), 512);
    delay.Process(in.Get(), interleaved.Get(), 512);
    delay.Process(in.Get(), in.Get(), 512);
    delay.Flush(out.Get(), 512);
    counter.Stop();
    EXPECT_EQ(counter.GetCount(), 0);
}

} // namespace
