#pragma once

#include <cstdint>

namespace Zorvik::Audio::DSP {

// The host's transport during a block. Whatever the host does not give reads 0 or false.
class ITransportInfo {
public:
    virtual double GetBPM() const = 0;
    virtual int GetTimeSigTop() const = 0;
    virtual int GetTimeSigBottom() const = 0;
    virtual bool IsPlaying() const = 0;
    // The host's cycle is active.
    virtual bool IsLooping() const = 0;
    virtual bool IsRecording() const = 0;
    // Song position of the block's first sample.
    virtual std::int64_t GetPositionInSamples() const = 0;
    virtual double GetPositionInSeconds() const = 0;
    virtual double GetPositionInQuarterNotes() const = 0;
    // Position of the current bar's first beat, in quarter notes.
    virtual double GetCurrentMeasureDownBeat() const = 0;
    virtual double GetLoopStart() const = 0;
    virtual double GetLoopEnd() const = 0;
    // Frame-rate code; 0 when the host gives none.
    virtual int GetSMPTEFrameRate() const = 0;
    // Offset in frames.
    virtual double GetSMPTEOffset() const = 0;
    virtual ~ITransportInfo() = default;
};

} // namespace Zorvik::Audio::DSP
