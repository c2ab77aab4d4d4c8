#pragma once

#include "Zorvik/Audio/DSP/IOutputDataSync.h"

namespace Zorvik::Audio::DSP {

// The output-data clock of one plug-in instance: it counts processed samples and is ready
// once a period (sample rate divided by the rate, cut toward zero) has passed since the last
// acknowledgement. A period of 0 (rate 0 or not a number) is always ready. It has no lock:
// the block processing and the watchdog use it under the instance's process lock.
class COutputDataSync : public virtual IOutputDataSync {
public:
    bool IsReady() const override { return m_counter >= m_period; }
    void Acknowledge() override { m_counter = 0; }
    // Keeps the samples counted so far.
    void SetRate(double rate) override;
    double GetRate() const override { return m_rate; }

    void Advance(int samples);
    // Ready at once: the first block after a set-up produces output data.
    void SetSampleRate(double sampleRate);

private:
    void UpdatePeriod();

    int m_counter = 0;
    int m_period = 0;
    double m_rate = 0.0;
    double m_sampleRate = 0.0;
};

} // namespace Zorvik::Audio::DSP
