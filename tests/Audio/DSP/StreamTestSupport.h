/*
 * Builds a list of streams over sample vectors that the test can read and write directly, so what
 * a function does through the streams shows up at once in the vectors.
 */
#pragma once

#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"

#include <vector>

namespace ZorvikTest {

// Channels of samples owned by the test, seen as streams of stride 1.
class CTestChannels {
public:
    CTestChannels(int channels, int size, float value = 0.0f)
        : m_samples(channels, std::vector<float>(size, value)), m_records(new Zorvik::Audio::DSP::CAudioStream[channels]),
          m_streams(channels, m_records, true)
    {
        for (int c = 0; c < channels; ++c) {
            // The record keeps a raw pointer into the vector, so tests may change samples but must
            // not resize a channel.
            m_records[c].SetBuffer(m_samples[c].data());
            m_records[c].SetSize(size);
        }
    }

    std::vector<float>& operator[](int channel) { return m_samples[channel]; }
    Zorvik::Audio::DSP::CAudioStream& Stream(int channel) { return m_records[channel]; }
    Zorvik::Audio::DSP::CAudioStreams& Streams() { return m_streams; }

private:
    std::vector<std::vector<float>> m_samples;
    // Must stay declared before m_streams, whose constructor receives this pointer; members are
    // initialised in the order of declaration.
    Zorvik::Audio::DSP::CAudioStream* m_records;
    Zorvik::Audio::DSP::CAudioStreams m_streams;
};

} // namespace ZorvikTest
