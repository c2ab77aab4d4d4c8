#pragma once

#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/IAudioData.h"
#include "Zorvik/Containers/TVectorAdapter.h"
#include "Zorvik/Core/Array.h"

namespace Zorvik::Audio {

// Channels of audio with their sample rate, as an impulse capture collects them; written out
// as a 32-bit float WAV file.
class CAudioData : public virtual DSP::IAudioData {
public:
    CAudioData();
    CAudioData(const CAudioData&) = delete;
    CAudioData& operator=(const CAudioData&) = delete;

    double GetSampleRate() const override { return m_sampleRate; }
    std::int64_t GetLength() const override { return m_length; }
    const Containers::IConstVector<DSP::IAudioStream>& GetChannels() const override { return m_view; }
    Containers::IVector<DSP::IAudioStream>& GetChannels() override { return m_view; }

    void SetSampleRate(double sampleRate) { m_sampleRate = sampleRate; }
    void SetLength(std::int64_t length) { m_length = length; }
    // The channel records the filler sets up (owning or over its own memory).
    Core::Array<DSP::CAudioStream>& GetChannelRecords() { return m_channels; }

    // Writes the data interleaved as a RIFF WAV file of 32-bit floats at the sample rate's
    // integer part, where the path points (a link's target). Channels shorter than the length
    // are completed with zeros. The file only replaces what was at path once it is complete;
    // false when it cannot be written or there are no samples, and then nothing at path changes.
    static bool WriteWAVFile(const char* path, const DSP::IAudioData& data);

private:
    double m_sampleRate = 0.0;
    std::int64_t m_length = 0;
    Core::Array<DSP::CAudioStream> m_channels;
    Containers::TVectorAdapter<DSP::IAudioStream, DSP::CAudioStream> m_view;
};

} // namespace Zorvik::Audio
