/*
 * Owns sample buffers, one vector per channel, and shows them as audio streams, so that a test can
 * fill or read samples directly while a filter processes the same memory.
 */
#pragma once

#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"

#include <vector>

namespace Zorvik::Tests {

// Channels of samples seen as streams, one block long.
class CQuilloryTestChannels {
public:
    CQuilloryTestChannels(int channels, int size, float value)
        : m_samples(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(size), value)),
          m_records(new Zorvik::Audio::DSP::CAudioStream[channels]),
          m_streams(channels, m_records, true)
    {
        for (int c = 0; c < channels; ++c)
        {
            m_records[c].SetBuffer(m_samples[static_cast<std::size_t>(c)].data());
            m_records[c].SetSize(size);
        }
    }
    // Change sample values only: the stream records keep pointers into these vectors, which a
    // resize could leave dangling.
    std::vector<float>& operator[](int channel) { return m_samples[static_cast<std::size_t>(channel)]; }
    Zorvik::Audio::DSP::CAudioStreams& Streams() { return m_streams; }
    bool IsSilent(int channel) const { return m_records[channel].IsSilent(); }

private:
    std::vector<std::vector<float>> m_samples;
    // Declared before m_streams, whose initializer reads this pointer; members are initialized in
    // declaration order.
    Zorvik::Audio::DSP::CAudioStream* m_records;
    Zorvik::Audio::DSP::CAudioStreams m_streams;
};

} // namespace Zorvik::Tests
