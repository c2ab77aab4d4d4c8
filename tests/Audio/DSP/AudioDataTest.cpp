#include "Zorvik/Audio/DSP/CAudioData.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

using Zorvik::Audio::CAudioData;
using Zorvik::Audio::DSP::CAudioStream;

namespace {

// Reads a whole float WAV file back, interleaved.
std::vector<float> ReadWAVSamples(const std::string& path, SF_INFO& info)
{
    info = SF_INFO{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

} // namespace

TEST(AudioDataTest, WritesInterleavedFloatFramesAndCompletesShortChannels)
{
    Zorvik::Tests::TempFolder folder;
    std::vector<float> left = {0.1f, 0.2f, 0.3f};
    std::vector<float> right = {-0.1f, -0.2f};  // one sample short
    CAudioData data;
    data.SetSampleRate(48000.7);
    data.SetLength(3);
    data.GetChannelRecords().SetCount(2);
    data.GetChannelRecords()[0] = CAudioStream(left.data(), 3);
    data.GetChannelRecords()[1] = CAudioStream(right.data(), 2);
    EXPECT_EQ(data.GetChannels().GetCount(), 2);

    const std::string path = folder.PathOf("capture.wav");
    ASSERT_TRUE(CAudioData::WriteWAVFile(path.c_str(), data));
    SF_INFO info;
    const std::vector<float> samples = ReadWAVSamples(path, info);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(samples, (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, 0.0f}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1);
}

TEST(AudioDataTest, NothingToWriteLeavesTheTargetAlone)
{
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.WriteFile("kept.wav", "previous");
    CAudioData data;
    data.SetSampleRate(44100);
    data.GetChannelRecords().SetCount(1);
    EXPECT_FALSE(CAudioData::WriteWAVFile(path.c_str(), data));  // length 0
    data.SetLength(4);
    data.SetSampleRate(0);
    EXPECT_FALSE(CAudioData::WriteWAVFile(path.c_str(), data));
    EXPECT_EQ(Zorvik::Tests::ReadFile(path), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1);

    data.SetSampleRate(44100);
    EXPECT_FALSE(CAudioData::WriteWAVFile(folder.PathOf("missing/folder.wav").c_str(), data));
}
