/*
 * Holds captured channels and writes audio data to a WAV file through libsndfile. WriteWAVFile
 * lays all channels out in one interleaved, zeroed buffer, then has the platform's file writer
 * supply the path that the encoder fills. A failure at any step comes back as false.
 */
#include "Zorvik/Audio/DSP/CAudioData.h"

#include "Platform/System/FileWriting.h"

#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CSndfileLibrary.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include <memory>
#include <new>
#include <string>

namespace Zorvik::Audio {

namespace {

bool WriteInterleavedWAV(const std::string& path, const float* samples, int channels, int sampleRate,
                         sf_count_t frames)
{
    const CSndfileLibrary* library = CSndfileLibrary::Get();
    if (library == nullptr)
        return false;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    // Float data needs the extended fmt chunk; the extensible form carries it.
    info.format = SF_FORMAT_WAVEX | SF_FORMAT_FLOAT;
    SNDFILE* file = library->open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    // The PEAK chunk would make the file differ from a plain float WAV.
    library->command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    // libsndfile counts single samples here, not frames: 480 frames of 2 channels make 960.
    const sf_count_t total = frames * channels;
    const bool written = library->writeFloat(file, samples, total) == total;
    // The close comes first in the expression so that the file is closed after a short write too;
    // an error on closing also counts as failure.
    return library->close(file) == 0 && written;
}

} // namespace

// The view keeps the addresses of the array's count and items, so it follows later changes to the
// records. Those addresses lie inside this object, which is why it cannot be copied.
CAudioData::CAudioData() : m_view(m_channels.GetCountAddress(), m_channels.GetItemsAddress()) {}

bool CAudioData::WriteWAVFile(const char* path, const DSP::IAudioData& data)
{
    const auto& channels = data.GetChannels();
    const int count = channels.GetCount();
    const std::int64_t length = data.GetLength();
    const auto sampleRate = static_cast<int>(data.GetSampleRate());
    // Stream sizes are ints, hence the upper limit. The rate is tested after truncation, so 0.5
    // becomes 0 and is refused.
    if (path == nullptr || count < 1 || length < 1 || sampleRate < 1 || length > INT32_MAX)
        return false;
    const auto frames = static_cast<int>(length);
    std::unique_ptr<float[]> interleaved(new (std::nothrow) float[static_cast<std::size_t>(frames) * count]());
    auto records = std::unique_ptr<DSP::CAudioStream[]>(new (std::nothrow) DSP::CAudioStream[count]);
    if (!interleaved || !records)
        return false;
    // Channel c starts at float c and steps by count: with 2 channels, frame 3 of channel 1 lands
    // at 1 + 3 * 2 = 7.
    for (int c = 0; c < count; ++c)
        records[c] = DSP::CAudioStream(interleaved.get(), frames, c, count);
    DSP::CAudioStreams frameStreams(count, records.get());
    // Copies what each channel holds; what a short channel lacks stays zero.
    DSP::CopyStreamsDuplicatingLast(channels, frameStreams, frames);

    return Platform::WriteNamedFile(path, ".wav-", [&](const char* file) {
               return WriteInterleavedWAV(file, interleaved.get(), count, sampleRate, frames);
           }) == Platform::EFileWriting::kWritten;
}

} // namespace Zorvik::Audio
