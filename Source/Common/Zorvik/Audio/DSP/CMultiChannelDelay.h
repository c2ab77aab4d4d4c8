#pragma once

#include "Zorvik/Audio/DSP/StreamFunctions.h"
#include "Zorvik/Core/TCircularBuffer.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::Audio::DSP {

// Delays channels by whole samples, one ring per channel: it lines up the dry and processed
// signals of a processor with latency. Rings are sized by Setup and SetDelay only, so
// Process, Flush and Write allocate nothing.
class CMultiChannelDelay {
public:
    explicit CMultiChannelDelay(int channels = 0);

    int GetChannelsCount() const { return m_channels.GetCount(); }
    int GetMaxDelay() const { return m_maxDelay; }
    int GetDelay(int channel) const;

    // A negative channel count keeps the channels; every ring is sized for maxDelay and cleared.
    void Setup(int maxDelay, int channels);
    // Every channel gets the delay (below 1: none); rings too small for it grow and are cleared.
    void SetDelay(int samples);

    // Outputs carry the inputs delayed; outputs past the delayed channels are made silent.
    // Without inputs it flushes; without outputs it does nothing.
    void Process(const ConstAudioStreams* inputs, AudioStreams* outputs, int n);
    // Lets the delayed tail out after the input stopped; true while some of it was still due,
    // so a caller flushes until it answers false.
    bool Flush(AudioStreams* outputs, int n);
    // Feeds the inputs into the rings and outputs nothing.
    void Write(const ConstAudioStreams* inputs, const AudioStreams* outputs, int n);

private:
    using Ring = Core::TCircularBuffer<float>;

    // Resizes a ring to hold size samples; a ring whose size changed starts over cleared.
    static void FitRing(Ring& ring, int size);
    // One channel's block: input samples (null: zeros) in, delayed samples out.
    static void DelayBlock(Ring& ring, int delay, const float* input, int inputStride, float* output,
                           int outputStride, int n);

    Core::TDynamicVector<Ring> m_channels;
    Core::TDynamicVector<int> m_delays;
    int m_maxDelay = 0;
    int m_flushedSamples = 0;
};

} // namespace Zorvik::Audio::DSP
