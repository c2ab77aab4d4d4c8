#pragma once

#include "Platform/Vst2/AudioEffectX.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"

namespace ZorvikExt::VSTPlugin {

// The host's transport for one block at a time. The host is asked only when the filter first
// wants a value, and at most once: the record it hands out is borrowed for the block.
class CVSTTransportInfo : public Zorvik::Audio::DSP::ITransportInfo {
public:
    explicit CVSTTransportInfo(Platform::AudioEffectX* effect) : m_effect(effect) {}

    // A new block: the host is asked again when a value is first wanted.
    void Forget()
    {
        m_timeInfo = nullptr;
        m_fetched = false;
    }

    double GetBPM() const override;
    int GetTimeSigTop() const override;
    int GetTimeSigBottom() const override;
    bool IsPlaying() const override;
    bool IsLooping() const override;
    bool IsRecording() const override;
    std::int64_t GetPositionInSamples() const override;
    double GetPositionInSeconds() const override;
    double GetPositionInQuarterNotes() const override;
    double GetCurrentMeasureDownBeat() const override;
    double GetLoopStart() const override;
    double GetLoopEnd() const override;
    int GetSMPTEFrameRate() const override;
    double GetSMPTEOffset() const override;

    // The frame-rate code of the host's SMPTE frame rate; 0 for rates without a code.
    static int FrameRateCode(int hostFrameRate);

private:
    // The host's record, asked for on the first call; null when the host has none.
    const Platform::Vst2::VstTimeInfo* Fetch() const;
    // The record when all of the flags are set in it, else null.
    const Platform::Vst2::VstTimeInfo* FetchWith(int flags) const;

    Platform::AudioEffectX* m_effect;
    mutable const Platform::Vst2::VstTimeInfo* m_timeInfo = nullptr;
    mutable bool m_fetched = false;
};

} // namespace ZorvikExt::VSTPlugin
