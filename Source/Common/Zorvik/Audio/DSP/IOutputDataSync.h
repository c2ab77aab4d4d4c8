#pragma once

namespace Zorvik::Audio::DSP {

// The output-data clock: counts the samples of processed blocks and tells when the next
// output-data step is due.
class IOutputDataSync {
public:
    // The samples counted since the last acknowledgement reach the period.
    virtual bool IsReady() const = 0;
    // The output data has been produced; counting starts again.
    virtual void Acknowledge() = 0;
    // Output-data steps per second.
    virtual void SetRate(double rate) = 0;
    virtual double GetRate() const = 0;
    virtual ~IOutputDataSync() = default;
};

} // namespace Zorvik::Audio::DSP
