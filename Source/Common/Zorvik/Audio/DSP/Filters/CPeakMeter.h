#pragma once

#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/DSP/CParamsValues.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"

#include <vector>

namespace Zorvik::Audio::DSP::Filters {

struct PeakMeterOptions {
    int channelsCount = 2;
    // Floor of the display range, and top of "Peak" and "Peak Hold", in dB.
    double minDb = -60.0;
    double maxDb = 0.0;
    // Top of "Peak Max", in dB.
    double maxPeakCeilingDb = 0.0;
    // The outputs are private output parameters (for the editor only), not offered to the host.
    bool privateOutputs = false;
};

// Measures the sample peak of each input channel with meter ballistics (attack, hold,
// release), a slower peak-hold indicator, a maximum-peak memory and a clip indicator, and
// publishes them as output parameters in dB: per channel "Peak", "Peak Hold", "Peak Max" and
// "Clipped". Produces no audio. Per sample it does two one-pole updates; a channel that is
// silent and already at the floor costs nothing, and logarithms are only taken at the
// output-data rate.
class CPeakMeter : public CBaseCoreDSPFilter {
public:
    explicit CPeakMeter(const PeakMeterOptions& options);
    CPeakMeter(const CPeakMeter& other) = default;

    IFilter* Clone() const override { return new CPeakMeter(*this); }
    const IConstFilterProductInfo* GetProductInfo() const override;
    const IProcessInfo* GetProcessInfo() const override { return &m_processInfo; }
    // The time a full-scale reading takes to fall below the floor, at most ten seconds.
    int GetTailSize() const override;
    void ComputeOutputData() override;
    const Containers::IConstValueVector<double>& GetOutputParamValues() const override;
    const Containers::IConstValueVector<double>& GetPrivateOutputParamValues() const override;
    // Drops the ballistics (levels and hold counters) without a new Setup, so an owner can
    // clear its meters on the audio thread; Setup ends with it too. The clip and maximum
    // memories stay until their reset parameters change.
    void Reset() override;

protected:
    void OnInputParamsChanged(const Containers::IConstValueVector<double>& values) override;
    void OnProcess(const FilterProcessData& data) override;

private:
    struct CPeakChannel {
        int holdCounter = 0;
        double level = 0.0;
        bool clipped = false;
        double maxLevel = 0.0;
    };
    struct CHoldChannel {
        int holdCounter = 0;
        double level = 0.0;
    };

    void MeterChannel(const IAudioStream& input, int n, CPeakChannel& peak, CHoldChannel& hold) const;

    CProcessInfo m_processInfo;
    double m_attackCoef = 0.0;
    double m_releaseCoef = 0.0;
    int m_peakHoldSamples = 0;
    int m_releaseSamples = 0;
    std::vector<CPeakChannel> m_peaks;
    double m_decayCoef = 0.0;
    int m_meterHoldSamples = 0;
    // Samples for a fall of 20 dB.
    int m_samplesPerDecade = 0;
    std::vector<CHoldChannel> m_holds;
    bool m_clipResetState = false;
    bool m_maxResetState = false;
    double m_minDb;
    double m_maxDb;
    double m_maxPeakCeilingDb;
    CParamsValues m_values;
};

} // namespace Zorvik::Audio::DSP::Filters
