/*
 * Measures peak levels of audio inputs and publishes four values per channel: peak, held peak,
 * largest peak and a clip flag. OnInputParamsChanged turns times and speeds into the per-sample
 * coefficients and counts that MeterChannel uses. OnProcess passes the channels to MeterChannel,
 * which smooths the rectified samples into a linear level and lets a second, held level follow it.
 * ComputeOutputData converts that state to decibels in m_values, which serves either the public or
 * the private outputs, as chosen at construction.
 */
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CParamValueToText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace Zorvik::Audio::DSP::Filters {

namespace {

using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;

// These indices address both the parameter table below and the values in OnInputParamsChanged, so
// the order here and in the table must stay the same. The last entry is the count.
enum PeakMeterInput { kAttack, kHold, kRelease, kMeterHold, kHoldResetSpeed, kClipReset, kMaxPeakReset, kMeterInputs };

const int kMeterBoolType = 0;
const int kMeterRealType = 2;
const int kMeterEnumType = 3;

CParamValueToText* MakeMeterFormat(const char* format)
{
    return new CParamValueToText(format, false, "{value}");
}

// The input parameters every meter shares, made once.
struct CPeakMeterInputs {
    CParamInfo params[kMeterInputs] = {
        CParamInfo(kMeterRealType, 0, 1000, 0, "Attack", "ms", nullptr, MakeMeterFormat("%.0f")),
        CParamInfo(kMeterRealType, 0, 500, 0, "Hold", "ms", nullptr, MakeMeterFormat("%.0f")),
        CParamInfo(kMeterRealType, 0, 3000, 400, "Release", "ms", nullptr, MakeMeterFormat("%.0f")),
        CParamInfo(kMeterRealType, 0, 3000, 1500, "Meter Hold", "ms", nullptr, MakeMeterFormat("%.0f")),
        CParamInfo(kMeterRealType, 0, 60, 15, "Hold Reset Speed", "dB/s", nullptr, MakeMeterFormat("%.0f")),
        CParamInfo(kMeterEnumType, 0, 1, 0, "Clip Reset", nullptr, "Resets the Clip Memory when value changes"),
        CParamInfo(kMeterEnumType, 0, 1, 0, "Max Peak Reset", nullptr, "Resets the Max Value Memory when value changes"),
    };
};

const CPeakMeterInputs& GetPeakMeterInputs()
{
    static const CPeakMeterInputs inputs;
    return inputs;
}

const CFilterProductInfo& GetPeakMeterProductInfo()
{
    static const CFilterProductInfo product("Tarnwick Audio", "Peak Meter", "1.0",
                                            "Copyright (c) Tarnwick Audio. All rights reserved.", "Peak Level Meter",
                                            kCategoryUndefined, "");
    return product;
}

// 1 - 10^(-1/n) per sample: after n samples a tenth of the distance remains (20 dB).
double MeterDecadeCoefficient(double samples)
{
    // The result is the share of the distance kept per sample, 10^(-1/n): 19200 samples (400 ms at
    // 48000 Hz) give about 0.99988. Zero samples give 0, so the level jumps straight to its
    // target, and the division by zero is avoided.
    return samples == 0.0 ? 0.0 : std::exp(-std::log(10.0) / samples);
}

// Every level below 2^-1021 (the denormals among them) is flushed to 0.
double FlushTinyMeterLevel(double level)
{
    // The shift drops the mantissa and the lowest exponent bit, and the mask drops the sign. Zero
    // is left for biased exponents 0 and 1. Without the flush a decaying level would sink into
    // denormals, which many processors handle slowly.
    return ((std::bit_cast<std::uint64_t>(level) >> 53) & 0x3FF) == 0 ? 0.0 : level;
}

// A fast 10^(minDb / 20): the double whose upper 32 bits are a linear function of the dB.
double ApproximateMeterFloor(double minDb)
{
    // The slope is 2^20 * log2(10) / 20, one exponent step per factor of two. The result is rough:
    // -60 dB gives about 0.000965 instead of 0.001, enough for deciding whether a silent channel
    // can be skipped.
    const auto high = static_cast<std::uint32_t>(static_cast<std::int64_t>(174164.70370123055 * minDb + 1072632447));
    return std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32);
}

std::string MeterOutputName(const char* name, int channel, int channels)
{
    // Channels are numbered from 1, and only when there are several: "Peak" for one channel,
    // "Peak(1)" and "Peak(2)" for two.
    return channels > 1 ? std::string(name) + "(" + std::to_string(channel + 1) + ")" : std::string(name);
}

} // namespace

// A negative channel count is taken as 0. The meter has inputs but no output channels. m_holds is
// sized from m_peaks, so m_peaks must be declared before it.
CPeakMeter::CPeakMeter(const PeakMeterOptions& options)
    : m_processInfo(std::max(options.channelsCount, 0), 0),
      m_peaks(static_cast<std::size_t>(std::max(options.channelsCount, 0))),
      m_holds(m_peaks.size()),
      m_minDb(options.minDb),
      m_maxDb(options.maxDb),
      m_maxPeakCeilingDb(options.maxPeakCeilingDb),
      m_values(4 * std::max(options.channelsCount, 0))
{
    const CPeakMeterInputs& inputs = GetPeakMeterInputs();
    m_inputParams.GetVector().Resize(kMeterInputs, true);
    for (int i = 0; i < kMeterInputs; ++i)
        m_inputParams.GetVector()[i].Assign(inputs.params[i]);

    const int channels = static_cast<int>(m_peaks.size());
    // Only one of the two lists is filled; the value getters later tell from the list's length
    // where m_values belongs.
    ParamInfoList& outputs = options.privateOutputs ? m_privateOutputParams : m_outputParams;
    outputs.GetVector().Resize(4 * channels, true);
    for (int c = 0; c < channels; ++c) {
        auto& params = outputs.GetVector();
        // Each channel owns four consecutive slots in the order peak, hold, maximum, clip, so the
        // second channel has 4 to 7. ComputeOutputData writes its values in the same order.
        params[4 * c].Assign(CParamInfo(kMeterRealType, m_minDb, m_maxDb, m_minDb,
                                        MeterOutputName("Peak", c, channels).c_str(), "dB", nullptr,
                                        MakeMeterFormat("%+.1f")));
        params[4 * c + 1].Assign(CParamInfo(kMeterRealType, m_minDb, m_maxDb, m_minDb,
                                            MeterOutputName("Peak Hold", c, channels).c_str(), "dB", nullptr,
                                            MakeMeterFormat("%+.1f")));
        params[4 * c + 2].Assign(CParamInfo(kMeterRealType, m_minDb, m_maxPeakCeilingDb, m_minDb,
                                            MeterOutputName("Peak Max", c, channels).c_str(), "dB", nullptr,
                                            MakeMeterFormat("%+.1f")));
        params[4 * c + 3].Assign(CParamInfo(kMeterBoolType, 0, 1, 0, MeterOutputName("Clipped", c, channels).c_str(),
                                            nullptr, nullptr, new CEnumToText("No Clip;Clip", 0)));
    }
}

const IConstFilterProductInfo* CPeakMeter::GetProductInfo() const
{
    return &GetPeakMeterProductInfo();
}

void CPeakMeter::OnInputParamsChanged(const Containers::IConstValueVector<double>& values)
{
    const double sr = m_sampleRate;
    // Without a sample rate no time can be converted, and the fall below would divide by zero; the
    // earlier settings stay.
    if (sr == 0.0)
        return;
    const double attack = values.GetValueAt(kAttack) * sr * 0.001;
    const double release = values.GetValueAt(kRelease) * sr * 0.001;
    m_peakHoldSamples = static_cast<int>(values.GetValueAt(kHold) * sr * 0.001 + 0.5);
    m_releaseSamples = static_cast<int>(release);
    m_releaseCoef = MeterDecadeCoefficient(release);
    m_attackCoef = MeterDecadeCoefficient(attack);

    m_meterHoldSamples = static_cast<int>(values.GetValueAt(kMeterHold) * sr * 0.001);
    // The fall per sample, in twentieths of a decade.
    const double fall = values.GetValueAt(kHoldResetSpeed) * (0.05 / sr);
    // At 15 dB/s and 48000 Hz the fall is 0.000015625 per sample, or about 64000 samples for 20
    // dB. A speed of 0 gives coefficient 1, so a held level never falls, and the count 0 marks
    // that for GetTailSize.
    m_samplesPerDecade = fall == 0.0 ? 0 : static_cast<int>(1.0 / fall);
    m_decayCoef = fall == 0.0 ? 1.0 : std::pow(10.0, -fall);

    // Each change of a reset parameter, either way, resets its memory.
    const bool clipReset = values.GetValueAt(kClipReset) > 0.5;
    // The remembered state makes this act on a change only; receiving the same value again does
    // not clear the flags.
    if (clipReset != m_clipResetState) {
        m_clipResetState = clipReset;
        for (CPeakChannel& peak : m_peaks)
            peak.clipped = false;
    }
    const bool maxReset = values.GetValueAt(kMaxPeakReset) > 0.5;
    if (maxReset != m_maxResetState) {
        m_maxResetState = maxReset;
        for (CPeakChannel& peak : m_peaks)
            peak.maxLevel = 0.0;
    }
}

// Clears levels and hold counters only. Clip flags and maximum levels survive, since they are
// memories that the two reset parameters clear.
void CPeakMeter::Reset()
{
    for (CPeakChannel& peak : m_peaks) {
        peak.level = 0.0;
        peak.holdCounter = 0;
    }
    for (CHoldChannel& hold : m_holds) {
        hold.level = 0.0;
        hold.holdCounter = 0;
    }
}

void CPeakMeter::MeterChannel(const IAudioStream& input, int n, CPeakChannel& peak, CHoldChannel& hold) const
{
    const float* samples = input.GetConstBuffer();
    if (samples == nullptr)
        return;
    const int stride = input.GetStride();
    // Stride 0 means one sample stands for the whole block, so the stream's size does not limit
    // the count; index 0 is then read n times.
    const int count = stride == 0 ? n : std::min(n, input.GetSize());
    for (int k = 0; k < count; ++k) {
        const double x = std::fabs(static_cast<double>(samples[static_cast<long>(k) * stride]));
        if (x > peak.level) {
            peak.holdCounter = 0;
            // Moves the level part of the way to x: with coefficient 0.9, level 0.5 and x 1.0 give
            // 0.55. A rise also restarts the hold time.
            peak.level = (peak.level - x) * m_attackCoef + x;
        } else if (peak.holdCounter < m_peakHoldSamples) {
            // The level stays put until m_peakHoldSamples samples in a row have failed to exceed
            // it; only then does the release begin.
            ++peak.holdCounter;
        } else {
            peak.level = (peak.level - x) * m_releaseCoef + x;
        }
        // Clipping is judged on the raw sample, not the smoothed level, so a slow attack cannot
        // hide it. Exactly 1.0 is not a clip.
        peak.clipped = peak.clipped || x > 1.0;
        peak.level = FlushTinyMeterLevel(peak.level);
        // The maximum follows the smoothed level, so with a long attack a short spike is recorded
        // below its true height.
        peak.maxLevel = std::max(peak.maxLevel, peak.level);

        // The second stage follows the smoothed peak, not the samples: it rises at once, waits
        // m_meterHoldSamples, then falls towards the current peak.
        const double y = peak.level;
        if (y > hold.level) {
            hold.holdCounter = 0;
            hold.level = y;
        } else if (hold.holdCounter < m_meterHoldSamples) {
            ++hold.holdCounter;
        } else {
            hold.level = (hold.level - y) * m_decayCoef + y;
        }
        hold.level = FlushTinyMeterLevel(hold.level);
    }
}

void CPeakMeter::OnProcess(const FilterProcessData& data)
{
    if (data.inputs == nullptr || data.outputs == nullptr || data.inputs->GetCount() < m_inputsCount)
        return;
    // The start values apply to the whole block; the end values are taken over after metering,
    // ready for the next one.
    if (data.variations != nullptr)
        UpdateInputs(data.variations->GetStartProperties());
    const double floor = ApproximateMeterFloor(m_minDb);
    const int channels = std::min(m_inputsCount, static_cast<int>(m_peaks.size()));
    for (int c = 0; c < channels; ++c) {
        const IAudioStream& input = *data.inputs->GetAt(c);
        // Silent input on a meter that has fallen to the floor changes nothing.
        if (input.IsSilent() && m_peaks[c].level <= floor && m_holds[c].level <= floor)
            continue;
        MeterChannel(input, data.samplesCount, m_peaks[c], m_holds[c]);
    }
    if (data.variations != nullptr)
        UpdateInputs(data.variations->GetEndProperties());
}

void CPeakMeter::ComputeOutputData()
{
    const auto toDb = [this](double level) {
        // Level 0 has no logarithm and reads as m_minDb; 0.5 reads as about -6.02 dB.
        return level > 0.0 ? std::max(20.0 * std::log10(level), m_minDb) : m_minDb;
    };
    for (int c = 0; c < static_cast<int>(m_peaks.size()); ++c) {
        // The inner max keeps the upper bound from dropping below the lower one, for which
        // std::clamp is undefined.
        m_values.SetValueAt(4 * c, std::clamp(toDb(m_peaks[c].level), m_minDb, std::max(m_minDb, m_maxDb)));
        m_values.SetValueAt(4 * c + 1, std::clamp(toDb(m_holds[c].level), m_minDb, std::max(m_minDb, m_maxDb)));
        m_values.SetValueAt(4 * c + 2,
                            std::clamp(toDb(m_peaks[c].maxLevel), m_minDb, std::max(m_minDb, m_maxPeakCeilingDb)));
        m_values.SetValueAt(4 * c + 3, m_peaks[c].clipped ? 1.0 : 0.0);
    }
}

// Estimates how long the meter keeps moving after the sound ends: the slower of its two stages, at
// most ten seconds. Release and fall are stored as samples per 20 dB, hence the factor 0.05.
int CPeakMeter::GetTailSize() const
{
    const double range = std::fabs(m_maxDb - m_minDb);
    int peakPart = m_peakHoldSamples;
    // With a range of 60 dB and a release of 19200 samples this adds 70 * 0.05 * 19200 = 67200;
    // the extra 10 dB leave a margin.
    if (m_releaseSamples != 0)
        peakPart += static_cast<int>(std::fabs(m_maxDb - m_minDb + 10.0) * 0.05 * m_releaseSamples);
    int holdPart = m_meterHoldSamples;
    if (m_samplesPerDecade != 0)
        holdPart += static_cast<int>(range * 0.05 * m_samplesPerDecade);
    return std::min(std::max(peakPart, holdPart), static_cast<int>(10.0 * m_sampleRate));
}

const Containers::IConstValueVector<double>& CPeakMeter::GetOutputParamValues() const
{
    // An empty list means the values were declared private, or there are no channels; the base
    // class then answers, keeping values and descriptions in step.
    return m_outputParams.GetCount() > 0 ? m_values : CBaseCoreDSPFilter::GetOutputParamValues();
}

const Containers::IConstValueVector<double>& CPeakMeter::GetPrivateOutputParamValues() const
{
    return m_privateOutputParams.GetCount() > 0 ? m_values : CBaseCoreDSPFilter::GetPrivateOutputParamValues();
}

} // namespace Zorvik::Audio::DSP::Filters
