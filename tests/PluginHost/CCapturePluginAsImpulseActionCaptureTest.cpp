/*
 * Runs CaptureImpulse on a fake processor and checks both sides of the result: the blocks the
 * processor was fed and the WAV file written from its answer. CTestProcessor notes the blocks
 * while the capture drives it, and the tests compare those notes and the file with one table row
 * per case. The first test covers captures that succeed, with their block counts, trimming and
 * channel folding. The second covers refusals, where no file may exist and the processor must not
 * be left processing.
 */
#include "ImpulseSounds.h"
#include "ReadWAVFile.h"
#include "TempFolder.h"

#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace PluginHostTests {
namespace {

using Zorvik::Audio::PluginHost::CCapturePluginAsImpulseAction;
using Zorvik::Tests::ReadWAVSamples;
using Zorvik::Tests::TempFolder;

// A processor of two inputs and `outputs` outputs playing the sound; it notes each block's
// length and the block that carried the impulse.
struct CTestProcessor {
    CTestProcessor(int outputs, Sound sound, int latency = 0) : processor(DSP::CProcessInfo(2, outputs))
    {
        processor.latency = latency;
        // The callback holds this, so the object must stay where it was built; after a move it
        // would go on writing to the old address.
        processor.onProcess = [this, sound](const Plugin::CAudioProcessData& data) {
            lengths.push_back(data.samplesCount);
            // An input whose size differs from the block's adds -1, which no expected length
            // equals, so the comparison in the test fails.
            for (int c = 0; c < data.inputs->GetCount(); ++c)
                if (data.inputs->GetAt(c)->GetSize() != data.samplesCount)
                    lengths.push_back(-1);
            // The count already includes the current block, hence the minus one: after 94 warm-up
            // blocks the impulse comes in the 95th and gets index 94.
            if (data.inputs->GetAt(0)->GetConstBuffer()[0] == 1.0f)
                impulseBlocks.push_back(processor.processed - 1);
            Play(sound, data);
        };
    }

    CFakeAudioProcessor processor;
    std::vector<int> lengths;
    std::vector<int> impulseBlocks;
};

struct CCaptureCase {
    const char* name;
    double sampleRate;
    int maxBlockSize;
    int outputs;
    Sound sound;
    int latency;
    // A maximum block size of 0 falls back to 4096, so this can differ from maxBlockSize.
    int blockLength;
    // One second rounded to whole blocks: 48000 / 512 = 93.75 gives 94, 48000 / 4096 = 11.7 gives
    // 12, and 200 / 512 = 0.39 gives 0.
    int warmUpBlocks;
    int blocks; // warm-up included
    int channels;
    // Frames left once trailing silence is cut: a pass-through keeps the impulse alone, 1 frame,
    // while the echo case ends at index 300 and keeps 301.
    sf_count_t frames;
    std::vector<float> firstFrame;
    std::vector<float> lastFrame;
};

TEST(CapturePluginAsImpulseTest, RecordsTrimsAndFoldsTheImpulseResponse)
{
    const CCaptureCase cases[] = {
        // One second of warm-up, the impulse, one second of silence; equal outputs fold.
        {"pass-through", 48000.0, 512, 2, Sound::PassThrough, 0, 512, 94, 94 + 1 + 94, 1, 1, {1.0f}, {1.0f}},
        {"differing stereo", 48000.0, 512, 2, Sound::Differing, 0, 512, 94, 189, 2, 1, {1.0f, -0.5f}, {1.0f, -0.5f}},
        {"block size 0", 48000.0, 0, 2, Sound::PassThrough, 0, 4096, 12, 12 + 1 + 12, 1, 1, {1.0f}, {1.0f}},
        // 30 seconds and the latency: (8000 * 30 + 1000) / 500 = 482 blocks, impulse included.
        {"never silent", 8000.0, 500, 2, Sound::Constant, 1000, 500, 16, 16 + 482, 1, 482 * 500, {0.25f}, {0.25f}},
        // Less than half a block a second: no warm-up and no tail, the echo in the block stays.
        {"W = 0", 200.0, 512, 1, Sound::Echo, 0, 512, 0, 1, 1, 301, {1.0f}, {0.5f}},
    };
    for (const CCaptureCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        CTestProcessor played(test.outputs, test.sound, test.latency);
        const std::string path = folder.PathOf("capture.wav");

        ASSERT_TRUE(CCapturePluginAsImpulseAction::CaptureImpulse(played.processor, test.sampleRate,
                                                                  test.maxBlockSize, path.c_str()));

        EXPECT_FALSE(played.processor.processing);
        EXPECT_EQ(played.lengths, std::vector<int>(static_cast<size_t>(test.blocks), test.blockLength));
        EXPECT_EQ(played.impulseBlocks, std::vector<int>{test.warmUpBlocks});
        SF_INFO info;
        const std::vector<float> samples = ReadWAVSamples(path, info);
        EXPECT_EQ(info.format, SF_FORMAT_WAVEX | SF_FORMAT_FLOAT);
        EXPECT_EQ(info.samplerate, static_cast<int>(test.sampleRate));
        // Fatal checks, because the iterators below step by the channel count and would leave the
        // vector if the file were empty.
        ASSERT_EQ(info.channels, test.channels);
        ASSERT_EQ(info.frames, test.frames);
        EXPECT_EQ(std::vector<float>(samples.begin(), samples.begin() + test.channels), test.firstFrame);
        EXPECT_EQ(std::vector<float>(samples.end() - test.channels, samples.end()), test.lastFrame);
    }
}

TEST(CapturePluginAsImpulseTest, CapturesNothingAtRatesOrLengthsItCannotHold)
{
    struct CCase {
        const char* name;
        double sampleRate;
        int latency;
        // Blocks processed before the refusal: 0 when the rate is turned down at the start, 94
        // when the warm-up has run.
        int blocks;
    };
    const CCase cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"infinite", std::numeric_limits<double>::infinity(), 0, 0},
        {"above 768000", 768001.0, 0, 0},
        {"below 1", 0.5, 0, 0},
        // More samples per channel than an int counts: stopped after the warm-up.
        {"latency too long", 48000.0, INT_MAX, 94},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        CTestProcessor played(2, Sound::PassThrough, test.latency);
        const std::string path = folder.PathOf("capture.wav");

        EXPECT_FALSE(CCapturePluginAsImpulseAction::CaptureImpulse(played.processor, test.sampleRate, 512,
                                                                   path.c_str()));

        EXPECT_EQ(played.processor.processed, test.blocks);
        // A refusal after the warm-up must still stop the processor it had started.
        EXPECT_FALSE(played.processor.processing);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

} // namespace
} // namespace PluginHostTests
