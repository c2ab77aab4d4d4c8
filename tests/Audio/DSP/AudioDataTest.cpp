/*
 * Writes small WAV files from CAudioData into a temporary folder and checks what ends up on disk.
 * The successful case is read back twice: through libsndfile for the format, rate and samples, and
 * through a hand-written walk over the RIFF chunks for the header fields. The refused cases check
 * that an existing target keeps its bytes and that no extra file appears beside it.
 */
#include "Zorvik/Audio/DSP/CAudioData.h"

#include "ReadWAVFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Zorvik::Audio::CAudioData;
using Zorvik::Audio::DSP::CAudioStream;
using Zorvik::Tests::ReadWAVSamples;

namespace {

struct CFormatChunk {
    std::uint32_t size = 0;
    std::uint16_t tag = 0;
    std::uint16_t extensionSize = 0;
    bool operator==(const CFormatChunk&) const = default;
};

// The size, format tag and extension size (cbSize) of the file's fmt chunk, as other readers
// find them; zeros when there is none.
CFormatChunk ReadFormatChunk(const std::string& path)
{
    const std::string bytes = Zorvik::Tests::ReadFile(path);
    // Assembles a little-endian value by starting at the highest byte: bytes 28 00 00 00 give 40.
    const auto word = [&bytes](std::size_t at, int length) {
        std::uint32_t value = 0;
        for (int i = length - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    // Chunks start after the 12-byte RIFF/WAVE header. Each step skips the 8-byte chunk header and
    // the data rounded up to an even size, so a 5-byte chunk advances by 14.
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + ((word(at + 4, 4) + 1) & ~1u)) {
        const std::uint32_t size = word(at + 4, 4);
        // The size checks come before the field reads below, which would otherwise run past the
        // end of a truncated file.
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 8 + size <= bytes.size() && size >= 16)
            return CFormatChunk{size, static_cast<std::uint16_t>(word(at + 8, 2)),
                                static_cast<std::uint16_t>(size >= 18 ? word(at + 24, 2) : 0)};
    }
    return {};
}

} // namespace

TEST(AudioDataTest, WritesInterleavedFloatFramesAndCompletesShortChannels)
{
    Zorvik::Tests::TempFolder folder;
    std::vector<float> left = {0.1f, 0.2f, 0.3f};
    std::vector<float> right = {-0.1f, -0.2f};  // one sample short
    CAudioData data;
    // The fraction shows that the rate is cut to 48000, not rounded to 48001.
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
    EXPECT_EQ(info.format, SF_FORMAT_WAVEX | SF_FORMAT_FLOAT);
    EXPECT_EQ(ReadFormatChunk(path), (CFormatChunk{40, 0xFFFE, 22})) << "the extended fmt chunk float data needs";
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.channels, 2);
    // The missing third sample of the right channel comes out as silence.
    EXPECT_EQ(samples, (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, 0.0f}));
    // One entry means the write left nothing but the target.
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
    // With a length set, the zero rate is what remains to refuse.
    data.SetLength(4);
    data.SetSampleRate(0);
    EXPECT_FALSE(CAudioData::WriteWAVFile(path.c_str(), data));
    EXPECT_EQ(Zorvik::Tests::ReadFile(path), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1);

    data.SetSampleRate(44100);
    EXPECT_FALSE(CAudioData::WriteWAVFile(folder.PathOf("missing/folder.wav").c_str(), data));
}
