/*
 * Checks the stream classes that carry one channel of samples: a stream over the caller's memory,
 * one with storage of its own, and one where a single value stands for a whole block. Samples are
 * reached as a pointer plus a stride, so sample k lies at k * stride. The tests follow the silent
 * flag: asking for the writable buffer makes a stream audible, while reading leaves it silent and
 * carries out a pending clear.
 */
#include "StreamTestSupport.h"

#include "Zorvik/Audio/DSP/CDynamicAudioStream.h"
#include "Zorvik/Audio/DSP/CEmptyStream.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zorvik::Audio::DSP;

TEST(AudioStreamTest, SilenceClearsAtOnceUnlessDeferred)
{
    std::vector<float> samples = {1, 2, 3, 4};
    CAudioStream stream(samples.data(), 4);
    // The stream works on the vector's own memory, so the zeros show up in samples without any
    // read through the stream.
    stream.SetSilent(true);
    EXPECT_EQ(samples, std::vector<float>(4, 0.0f));

    // A deferred clear is cancelled when the stream becomes audible before anybody reads it.
    samples = {1, 2, 3, 4};
    CAudioStream deferred(samples.data(), 4);
    deferred.SetDeferClear(true);
    deferred.SetSilent(true);
    deferred.SetSilent(false);
    EXPECT_EQ(samples, (std::vector<float>{1, 2, 3, 4}));
    // ... and done by the first read while it is still pending.
    deferred.SetSilent(true);
    // Looks at the vector directly, which leaves the clear pending. Going through the stream here
    // would trigger it and hide the delay.
    EXPECT_EQ(samples[0], 1.0f);
    EXPECT_EQ(deferred.GetConstBuffer()[3], 0.0f);
    EXPECT_TRUE(deferred.IsSilent());
    deferred.GetBuffer();
    EXPECT_FALSE(deferred.IsSilent());
}

// A view answers in one call what the accessors answer one by one, pending clears included,
// for a stream with its own views and for streams that keep the interface's.
TEST(AudioStreamTest, ViewsAnswerWhatTheAccessorsAnswer)
{
    std::vector<float> frames = {1, 10, 2, 20, 3, 30};
    // Offset 1 and stride 2 pick frames[1], frames[3] and frames[5], the values 10, 20 and 30.
    CAudioStream slice(frames.data(), 3, 1, 2);
    slice.SetDeferClear(true);
    slice.SetSilent(true); // the clear is still pending
    CDynamicAudioStream dynamic(5);
    CEmptyStream empty(4);
    for (IAudioStream* stream : std::vector<IAudioStream*>{&slice, &dynamic, &empty}) {
        // The view has to come before the accessors: GetConstBuffer would do the pending clear
        // itself, and the test could not tell whether the view did.
        const ConstAudioStreamView read = stream->GetConstView();
        EXPECT_EQ(read.samples, stream->GetConstBuffer());
        EXPECT_EQ(read.size, stream->GetSize());
        EXPECT_EQ(read.stride, stream->GetStride());
        EXPECT_EQ(read.silent, stream->IsSilent());
    }
    EXPECT_EQ(frames, (std::vector<float>{1, 0, 2, 0, 3, 0})) << "reading did the pending clear";
    EXPECT_TRUE(slice.IsSilent());
    const AudioStreamView write = slice.GetView();
    EXPECT_EQ(write.samples, frames.data() + 1);
    EXPECT_EQ(write.size, 3);
    EXPECT_EQ(write.stride, 2);
    EXPECT_FALSE(slice.IsSilent()) << "a view for writing makes the stream audible";
}

TEST(AudioStreamTest, SliceOfAnInterleavedBuffer)
{
    std::vector<float> frames = {0, 10, 1, 11, 2, 12};
    CAudioStream right(frames.data(), 3, 1, 2);
    // Sample 2 lies 2 * 2 = 4 floats after the offset 1, at frames[5].
    EXPECT_EQ(right.GetConstBuffer()[2 * right.GetStride()], 12.0f);
    right.SetSilent(true);
    EXPECT_EQ(frames, (std::vector<float>{0, 0, 1, 0, 2, 0}));
}

TEST(AudioStreamTest, OwningCopiesHoldTheirOwnSamples)
{
    auto* block = new float[3]{1, 2, 3};
    // The last argument hands the array to the stream, so the test does not delete it.
    CAudioStream owner(block, 3, 0, 1, true);
    CAudioStream copy(owner);
    copy.GetBuffer()[0] = 9;
    EXPECT_EQ(owner.GetConstBuffer()[0], 1.0f);

    // A stride-0 stream stores one sample, and so does its copy.
    CAudioStream constant(new float[1]{0.5f}, 64, 0, 0, true);
    // The stream reports 64 samples over an array of one float, so a copy that went by the size
    // would read past its end.
    CAudioStream constantCopy(constant);
    EXPECT_EQ(constantCopy.GetConstBuffer()[0], 0.5f);
    EXPECT_NE(constantCopy.GetConstBuffer(), constant.GetConstBuffer());
}

TEST(AudioStreamTest, DynamicStreamZeroesOnEveryChangeOfSilenceAndOnGrowth)
{
    CDynamicAudioStream stream(2);
    stream.GetBuffer()[0] = 5;
    stream.SetSilent(true);
    stream.GetBuffer()[1] = 7;  // audible again
    stream.SetSilent(true);
    stream.SetSilent(false);
    EXPECT_EQ(stream.GetConstBuffer()[0], 0.0f);
    EXPECT_EQ(stream.GetConstBuffer()[1], 0.0f);

    stream.GetBuffer()[0] = 3;
    // Shrinking to 1 and growing to 40 must keep sample 0, and samples 1 to 39 must read as zero.
    stream.Resize(1, false);
    stream.Resize(40, false);
    EXPECT_EQ(stream.GetSize(), 40);
    EXPECT_EQ(stream.GetConstBuffer()[0], 3.0f);
    for (int k = 1; k < 40; ++k)
        ASSERT_EQ(stream.GetConstBuffer()[k], 0.0f) << k;
}

TEST(AudioStreamTest, EmptyStreamsShareOneValueAndNullArraysHaveNoChannel)
{
    CEmptyStreams empty(3, 256);
    EXPECT_EQ(empty.GetCount(), 3);
    EXPECT_EQ(empty.GetAt(0), empty.GetAt(2));
    EXPECT_EQ(empty.GetAt(3), nullptr);
    // Writing through channel 1 is seen through channel 2, and silencing it silences channel 0,
    // because the channels are one and the same stream.
    IAudioStream& stream = *empty.GetAt(1);
    EXPECT_TRUE(stream.IsSilent());
    EXPECT_EQ(stream.GetStride(), 0);
    stream.GetBuffer()[0] = 0.25f;
    EXPECT_FALSE(stream.IsSilent());
    EXPECT_EQ(empty.GetAt(2)->GetConstBuffer()[0 * 0], 0.25f);
    stream.SetSilent(true);
    EXPECT_TRUE(empty.GetAt(0)->IsSilent());

    CAudioStreams none(4, nullptr);
    EXPECT_EQ(none.GetCount(), 0);
}
