#pragma once

#include "Zorvik/Audio/DSP/CMultiChannelDelay.h"

namespace Zorvik::Audio::DSP {

// The host side of a bypassed processor with latency: its inputs reach its outputs delayed by
// the processor's latency, so that switching the bypass keeps the signal in time. Sized by
// SetChannelsAndMaxDelay and SetDelay only; Feed and ProcessBypassed allocate nothing.
class CLatencyDelayLines {
public:
    // A negative count keeps the lines; every line is sized for maxDelay and cleared.
    void SetChannelsAndMaxDelay(int maxDelay, int channels) { m_lines.Setup(maxDelay, channels); }
    // Below 1: none. A line that must grow for it is cleared.
    void SetDelay(int samples) { m_lines.SetDelay(samples); }
    int GetDelay() const { return m_lines.GetChannelsCount() > 0 ? m_lines.GetDelay(0) : 0; }

    // While the processor runs: the block's inputs go into the lines (as many as it has
    // outputs), so that a bypass starts in time.
    void Feed(const ConstAudioStreams* inputs, const AudioStreams* outputs, int n) { m_lines.Write(inputs, outputs, n); }
    // The inputs delayed into the outputs (a plain copy at delay 0); outputs past the inputs
    // are silent, and without inputs the lines drain with silence.
    void ProcessBypassed(const ConstAudioStreams* inputs, AudioStreams* outputs, int n)
    {
        m_lines.Process(inputs, outputs, n);
    }
    // Forgets what the lines hold.
    void Clear() { m_lines.Setup(m_lines.GetMaxDelay(), -1); }

private:
    CMultiChannelDelay m_lines;
};

} // namespace Zorvik::Audio::DSP
