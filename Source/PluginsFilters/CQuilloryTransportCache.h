#pragma once

#include "Zorvik/Audio/DSP/ITransportInfo.h"

namespace PluginsFilters {

// The transport a script sees between blocks: tempo, signature and play states as they were at
// the last update, positions asked of the host's transport of the current block.
class CQuilloryTransportCache : public virtual Zorvik::Audio::DSP::ITransportInfo {
public:
    // Takes the host's transport of a block (null: none). True when a transport appeared or
    // disappeared, or tempo, signature or a play state changed; positions never count.
    bool Update(const Zorvik::Audio::DSP::ITransportInfo* source);
    // The block is over: its transport may go away, so positions are no longer asked of it.
    // The values kept stay, and so does the handle.
    void DetachSource() { m_source = nullptr; }
    // What scripts are handed: this cache, or null while the host gives no transport.
    const Zorvik::Audio::DSP::ITransportInfo* const* GetHandleAddress() const { return &m_handle; }
    const Zorvik::Audio::DSP::ITransportInfo* GetHandle() const { return m_handle; }

    double GetBPM() const override { return m_bpm; }
    int GetTimeSigTop() const override { return m_timeSigTop; }
    int GetTimeSigBottom() const override { return m_timeSigBottom; }
    bool IsPlaying() const override { return m_isPlaying; }
    bool IsLooping() const override { return m_isLooping; }
    bool IsRecording() const override { return m_isRecording; }
    std::int64_t GetPositionInSamples() const override;
    double GetPositionInSeconds() const override;
    double GetPositionInQuarterNotes() const override;
    double GetCurrentMeasureDownBeat() const override;
    double GetLoopStart() const override;
    double GetLoopEnd() const override;
    int GetSMPTEFrameRate() const override;
    double GetSMPTEOffset() const override;

private:
    double m_bpm = 0.0;
    int m_timeSigTop = 0;
    int m_timeSigBottom = 0;
    bool m_isPlaying = false;
    bool m_isLooping = false;
    bool m_isRecording = false;
    const Zorvik::Audio::DSP::ITransportInfo* m_handle = nullptr;
    const Zorvik::Audio::DSP::ITransportInfo* m_source = nullptr;
};

} // namespace PluginsFilters
