/*
 * Runs the stream functions on small blocks whose results are worked out by hand, covering
 * copying, mixing, clearing, silence scans, comparison and crossfading. Destinations mostly start
 * filled with -1, so a sample that was left alone can be told from one that was written as zero.
 * Besides the samples, many checks look at the silent mark, because a function may record silence
 * on the stream itself when it covers the whole block. List functions are also run through a
 * second list type, and their results must match those for the stock lists.
 */
#include "StreamTestSupport.h"

#include "Zorvik/Audio/DSP/CEmptyStream.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Zorvik::Audio::DSP;
using ZorvikTest::CTestChannels;

namespace {

// Gives start, start + 1 and so on, so StreamRamp(4, 11) is 11, 12, 13, 14. Whole numbers this
// small are exact in float, which lets the tests compare with plain equality.
std::vector<float> StreamRamp(int size, float start)
{
    std::vector<float> samples(size);
    for (int k = 0; k < size; ++k)
        samples[k] = start + static_cast<float>(k);
    return samples;
}

// Another list type over the same records: the stream functions take the path for any list.
class CForwardingStreams : public virtual Zorvik::Containers::IVector<IAudioStream> {
public:
    // Only a reference is kept, so the wrapped list must outlive this object, and silent marks set
    // through it land on the original records.
    explicit CForwardingStreams(CAudioStreams& streams) : m_streams(streams) {}
    int GetCount() const override { return m_streams.GetCount(); }
    const IAudioStream* GetAt(int index) const override { return m_streams.GetAt(index); }
    IAudioStream* GetAt(int index) override { return m_streams.GetAt(index); }

private:
    CAudioStreams& m_streams;
};

} // namespace

TEST(StreamFunctionsTest, CopyStreamCases)
{
    struct Case {
        const char* shows;
        // Sizes count samples as the stream sees them, while the stride is the distance between
        // them in the buffer.
        int sourceSize;
        int sourceStride;
        bool sourceSilent;
        bool sourceNull;
        int destinationSize;
        int destinationStride;
        int n;
        std::vector<float> expected;  // the destination's samples afterwards
        bool destinationSilent;
    };
    const Case cases[] = {
        {"plain copy", 4, 1, false, false, 4, 1, 4, {1, 2, 3, 4}, false},
        {"part of the destination", 4, 1, false, false, 4, 1, 2, {1, 2, -1, -1}, false},
        {"silent source of the same length only marks", 4, 1, true, false, 4, 1, 4, {0, 0, 0, 0}, true},
        {"silent source into a shorter destination copies what fits", 8, 1, true, false, 4, 1, 8, {0, 0, 0, 0}, false},
        {"destination of stride 0 takes one sample", 4, 1, false, false, 4, 0, 4, {1, -1, -1, -1}, false},
        {"source of stride 0 fills every sample", 1, 0, false, false, 4, 1, 4, {1, 1, 1, 1}, false},
        {"source of stride 2", 2, 2, false, false, 4, 1, 2, {1, 3, -1, -1}, false},
        {"source without buffer reads zero", 4, 1, false, true, 4, 1, 3, {0, 0, 0, -1}, false},
        {"shorter source: the rest is zero", 2, 1, false, false, 4, 1, 4, {1, 2, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Size times stride gives enough memory for every position: size 2 with stride 2 yields 1,
        // 2, 3, 4, of which the stream reads 1 and 3. Stride 0 reads one value over and over but
        // still needs that one element, hence the 1.
        std::vector<float> source = StreamRamp(c.sourceSize * (c.sourceStride == 0 ? 1 : c.sourceStride), 1.0f);
        std::vector<float> destination(c.destinationSize, -1.0f);
        CAudioStream from(c.sourceNull ? nullptr : source.data(), c.sourceSize, 0, c.sourceStride);
        if (c.sourceSilent) {
            from.SetSilent(true);
        }
        CAudioStream to(destination.data(), c.destinationSize, 0, c.destinationStride);
        CopyStream(from, to, c.n);
        EXPECT_EQ(destination, c.expected) << c.shows;
        // The mark is checked apart from the samples: two cases end with four zeros, yet only the
        // one with equal lengths leaves the destination marked silent.
        EXPECT_EQ(to.IsSilent(), c.destinationSilent) << c.shows;
    }
}

TEST(StreamFunctionsTest, CopyingOntoItselfDoesNothing)
{
    std::vector<float> samples = {1, 2};
    CAudioStream a(samples.data(), 2);
    CAudioStream sameMemory(samples.data(), 2);
    a.SetDeferClear(true);
    CopyStream(a, a, 2);
    // Here the two records differ but point to the same memory, so comparing record addresses
    // alone would not recognise the copy as one onto itself.
    CopyStream(a, sameMemory, 2);
    EXPECT_EQ(samples, (std::vector<float>{1, 2}));

    // Overlapping blocks of the same buffer are never handed to a block copy.
    std::vector<float> shared = {1, 2, 3, 4};
    // The source covers elements 1 to 3 and the destination elements 0 to 2. Going upwards, each
    // sample is read before it is overwritten: 2, 3 and 4 move down one place and the last 4
    // stays, giving 2, 3, 4, 4.
    CAudioStream later(shared.data() + 1, 3);
    CAudioStream earlier(shared.data(), 3);
    CopyStream(later, earlier, 3);
    EXPECT_EQ(shared, (std::vector<float>{2, 3, 4, 4}));
}

TEST(StreamFunctionsTest, MonoToStereo)
{
    CTestChannels mono(1, 4, 0.5f);
    CTestChannels stereo(2, 4, -1.0f);
    CopyStreams(mono.Streams(), stereo.Streams(), 4);
    EXPECT_EQ(stereo[0], std::vector<float>(4, 0.5f));
    // The second channel has no source, and since all 4 of its samples are covered it ends up
    // marked silent as well as zeroed. The mark would be wrong after a partial copy, where old
    // samples remain.
    EXPECT_TRUE(stereo.Stream(1).IsSilent());
    EXPECT_EQ(stereo[1], std::vector<float>(4, 0.0f));

    // Copying part of a block zeroes only that part of a destination without a source.
    CTestChannels partly(2, 4, -1.0f);
    CopyStreams(mono.Streams(), partly.Streams(), 2);
    EXPECT_EQ(partly[1], (std::vector<float>{0, 0, -1, -1}));
    EXPECT_FALSE(partly.Stream(1).IsSilent());

    CTestChannels duplicated(2, 4, -1.0f);
    CopyStreamsDuplicatingLast(mono.Streams(), duplicated.Streams(), 4);
    EXPECT_EQ(duplicated[1], std::vector<float>(4, 0.5f));

    // Mixing adds to what the copy left behind, so both channels go from 0.5 to 0.5 + 0.5 = 1.0,
    // the second one again fed by the only source.
    MixStreamsDuplicatingLast(mono.Streams(), duplicated.Streams(), 4);
    EXPECT_EQ(duplicated[1], std::vector<float>(4, 1.0f));
    mono.Stream(0).SetSilent(true);
    // A silent source adds nothing, so the 1.0 from the previous mix must survive rather than be
    // overwritten by zeros.
    MixStreamsDuplicatingLast(mono.Streams(), duplicated.Streams(), 4);
    EXPECT_EQ(duplicated[0], std::vector<float>(4, 1.0f));
}

TEST(StreamFunctionsTest, ListsOfEveryKindGiveTheSameChannels)
{
    using TListFunction = void (*)(const ConstAudioStreams&, AudioStreams&, int);
    const struct {
        const char* name;
        TListFunction function;
    } functions[] = {{"copy", CopyStreams},
                     {"copy duplicating last", CopyStreamsDuplicatingLast},
                     {"mix duplicating last", MixStreamsDuplicatingLast}};
    // Sources of 1 and 3 channels into 2, the second source silent, over part of the block.
    for (const auto& f : functions) {
        for (int sourceCount : {1, 3}) {
            std::vector<std::vector<float>> results[4];
            std::vector<bool> silences[4];
            // The two low bits of kind choose the wrappers: bit 0 wraps the sources, bit 1 the
            // destinations. Kind 0 uses the stock lists on both sides and is the reference that
            // kinds 1 to 3 are compared with.
            for (int kind = 0; kind < 4; ++kind) {
                CTestChannels sources(sourceCount, 4);
                for (int c = 0; c < sourceCount; ++c) {
                    // Each channel gets its own range, 1 to 4, 11 to 14 and 21 to 24, so a result
                    // shows which source it came from.
                    const std::vector<float> ramp = StreamRamp(4, static_cast<float>(10 * c + 1));
                    std::copy(ramp.begin(), ramp.end(), sources[c].begin());
                }
                if (sourceCount > 1)
                    sources.Stream(1).SetSilent(true);
                CTestChannels destinations(2, 4, -1.0f);
                CForwardingStreams forwardedSources(sources.Streams());
                CForwardingStreams forwardedDestinations(destinations.Streams());
                // The cast to the interface gives both arms of the conditional a common type; the
                // two list classes do not convert to each other.
                const ConstAudioStreams& from =
                    kind & 1 ? static_cast<const ConstAudioStreams&>(forwardedSources) : sources.Streams();
                AudioStreams& to = kind & 2 ? static_cast<AudioStreams&>(forwardedDestinations) : destinations.Streams();
                // Three of the four samples are processed, so the last one must still hold -1 and
                // no channel is covered completely.
                f.function(from, to, 3);
                results[kind] = {destinations[0], destinations[1]};
                silences[kind] = {destinations.Stream(0).IsSilent(), destinations.Stream(1).IsSilent()};
            }
            for (int kind = 1; kind < 4; ++kind) {
                EXPECT_EQ(results[kind], results[0]) << f.name << ", " << sourceCount << " sources, kind " << kind;
                EXPECT_EQ(silences[kind], silences[0]) << f.name << ", " << sourceCount << " sources, kind " << kind;
            }
            // The records path does the work too: the first channel takes the first source.
            const float first = f.function == MixStreamsDuplicatingLast ? 0.0f : 1.0f;
            // Agreement between the kinds would also hold if all of them did nothing, so one
            // result is checked against known values. Copying gives 1, 2, 3; mixing the same ramp
            // onto -1 gives 0, 1, 2. The fourth sample is outside the block either way.
            EXPECT_EQ(results[0][0], (std::vector<float>{first, first + 1, first + 2, -1})) << f.name;
        }
    }
}

TEST(StreamFunctionsTest, ClearingWholeStreamsAndTheirStart)
{
    CTestChannels channels(2, 4, 1.0f);
    ClearStreamStart(channels.Stream(0), 2);
    EXPECT_EQ(channels[0], (std::vector<float>{0, 0, 1, 1}));
    EXPECT_FALSE(channels.Stream(0).IsSilent());
    // Clearing 4 samples covers both channels entirely, so the first one now gains the silent mark
    // that clearing only 2 of its samples did not give.
    ClearStreamsStart(channels.Streams(), 4);
    EXPECT_TRUE(channels.Stream(0).IsSilent());
    EXPECT_EQ(channels[1], std::vector<float>(4, 0.0f));

    CEmptyStream constant(16);
    // This stream has stride 0, so writing its first element gives the same value to all 16
    // positions.
    constant.GetBuffer()[0] = 0.5f;
    ClearStream(constant);
    EXPECT_TRUE(constant.IsSilent());
}

TEST(StreamFunctionsTest, SilenceThresholdOnBothSides)
{
    const float threshold = 1e-10f;
    struct Case {
        float sample;
        bool silent;
    };
    for (const Case c : {Case{1e-11f, true}, Case{-1e-11f, true}, Case{2e-10f, false}, Case{-2e-10f, false},
                         Case{0.0f, true}}) {
        CTestChannels channels(2, 8);
        // The sample sits in the second channel and away from its start, so a scan that stops
        // after the first channel or the first sample would miss it. The negative cases require
        // the magnitude to be compared, not the signed value.
        channels[1][5] = c.sample;
        EXPECT_EQ(AreStreamsSilent(channels.Streams(), threshold), c.silent) << c.sample;

        CEmptyStreams constant(1, 8);
        constant.GetAt(0)->GetBuffer()[0] = c.sample;
        EXPECT_EQ(AreStreamsSilent(constant, threshold), c.silent) << "stride 0, " << c.sample;
    }
    CEmptyStreams none(0, 8);
    // With no channels there is nothing audible, so an empty list counts as silent.
    EXPECT_TRUE(AreStreamsSilent(none, threshold));

    // A stream marked silent is not scanned.
    CTestChannels marked(1, 4, 1.0f);
    // Deferring must come before marking: the ones then stay in the buffer, and the answer can
    // only come from the mark. Had they been cleared, a full scan would give the same result.
    marked.Stream(0).SetDeferClear(true);
    marked.Stream(0).SetSilent(true);
    EXPECT_TRUE(AreStreamsSilent(marked.Streams(), threshold));
}

TEST(StreamFunctionsTest, AudibleLength)
{
    CTestChannels channels(2, 1000);
    channels[0][499] = 0.5f;
    channels[1][10] = -0.5f;
    // The length is one past the last audible index, taken over the longest channel: index 499
    // gives 500 and wins over index 10. Once the first channel is marked silent, the second
    // decides with 10 + 1 = 11.
    EXPECT_EQ(GetAudibleLength(channels.Streams(), 1e-10f), 500);
    channels.Stream(0).SetSilent(true);
    EXPECT_EQ(GetAudibleLength(channels.Streams(), 1e-10f), 11);

    CEmptyStreams constant(1, 64);
    // A constant stream has no last audible sample short of its end, so its length is either 0 or
    // the full 64.
    EXPECT_EQ(GetAudibleLength(constant, 1e-10f), 0);
    constant.GetAt(0)->GetBuffer()[0] = 0.1f;
    EXPECT_EQ(GetAudibleLength(constant, 1e-10f), 64);
}

TEST(StreamFunctionsTest, StreamsEqual)
{
    // NaN faces 3 at the third sample, and the real difference, 4 against 5, comes at the fourth,
    // which a comparison of three samples does not reach.
    std::vector<float> a = {1, 2, std::numeric_limits<float>::quiet_NaN(), 4};
    std::vector<float> b = {1, 2, 3, 5};
    CAudioStream x(a.data(), 4);
    CAudioStream y(b.data(), 4);
    EXPECT_TRUE(StreamsEqual(x, y, 3));   // NaN counts as equal
    EXPECT_FALSE(StreamsEqual(x, y, -1));
    CAudioStream shorter(b.data(), 2);
    EXPECT_FALSE(StreamsEqual(x, shorter, 3));  // only one size exceeds n
    // Both sizes, 4 and 2, exceed 1, so the different lengths do not matter and only the first
    // samples are compared.
    EXPECT_TRUE(StreamsEqual(x, shorter, 1));
}

TEST(StreamFunctionsTest, CrossfadeCases)
{
    struct Case {
        const char* shows;
        int n;
        float gain;
        float increment;
        std::vector<float> expected;
        // The gain as it stands after the block, already stepped past the last sample. Four steps
        // from 0 write their last sample with 0.75, giving 1 + 0.75 * 4 = 4, but store 1.0, so the
        // fade is reported as finished.
        float storedGain;
        bool underWay;
    };
    // From 1 to 5: out = 1 + g * 4.
    const Case cases[] = {
        {"three steps of a quarter", 3, 0.0f, 0.25f, {1, 2, 3}, 0.75f, true},
        {"the fourth step ends the fade", 4, 0.0f, 0.25f, {1, 2, 3, 4}, 1.0f, false},
        {"the gain is held at 1", 3, 0.75f, 0.25f, {4, 5, 5}, 1.0f, false},
        {"fading back ends at 0", 2, 0.25f, -0.25f, {2, 1}, 0.0f, false},
        {"no samples keep the gain", 0, 0.5f, 0.25f, {}, 0.5f, true},
    };
    for (const Case& c : cases) {
        CTestChannels from(1, c.n, 1.0f);
        CTestChannels to(1, c.n, 5.0f);
        CTestChannels out(2, c.n, -1.0f);
        // The function updates the gain through a reference, so each case works on its own copy
        // and the table stays unchanged.
        float gain = c.gain;
        // A channel limit of -1 means no limit: both output channels are written, although from
        // and to have only one each.
        EXPECT_EQ(CrossfadeStreams(from.Streams(), to.Streams(), out.Streams(), c.n, gain, c.increment, -1), c.underWay)
            << c.shows;
        EXPECT_FLOAT_EQ(gain, c.storedGain) << c.shows;
        EXPECT_EQ(out[0], c.expected) << c.shows;
        // The second channel has neither source: it reads zero on both sides.
        EXPECT_EQ(out[1], std::vector<float>(c.n, 0.0f)) << c.shows;
    }
}

TEST(StreamFunctionsTest, CrossfadeWritesDenormalsAndNegativeZeroAsPositiveZero)
{
    // Eight times the smallest denormal is still far below the smallest normal float, so it
    // remains a denormal.
    const float denormal = std::numeric_limits<float>::denorm_min() * 8;
    CTestChannels from(1, 3, denormal);
    from[0][1] = -0.0f;
    from[0][2] = 0.5f;
    CTestChannels to(1, 3, denormal);
    to[0][1] = -0.0f;
    to[0][2] = 0.5f;
    CTestChannels out(1, 3, -1.0f);
    float gain = 0.5f;
    // Both sides hold the same values and the gain does not move, so a plain blend would return
    // them as they are. Any change to the first two samples is therefore the flushing to zero,
    // while 0.5 must pass through intact.
    CrossfadeStreams(from.Streams(), to.Streams(), out.Streams(), 3, gain, 0.0f, -1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(out[0][k], 0.0f) << k;
        // Negative zero compares equal to positive zero, so only the sign bit can tell them apart.
        EXPECT_FALSE(std::signbit(out[0][k])) << k;
    }
    EXPECT_EQ(out[0][2], 0.5f);
}

TEST(StreamFunctionsTest, CrossfadeHonoursTheChannelLimit)
{
    CTestChannels from(2, 2, 1.0f);
    CTestChannels to(2, 2, 3.0f);
    CTestChannels out(2, 2, -1.0f);
    float gain = 1.0f;
    // With a gain of 1 the output equals the 3.0 of the target. The limit of 1 stops after the
    // first channel, and the second keeps its -1 instead of being zeroed.
    CrossfadeStreams(from.Streams(), to.Streams(), out.Streams(), 2, gain, 0.0f, 1);
    EXPECT_EQ(out[0], std::vector<float>(2, 3.0f));
    EXPECT_EQ(out[1], std::vector<float>(2, -1.0f));
}
