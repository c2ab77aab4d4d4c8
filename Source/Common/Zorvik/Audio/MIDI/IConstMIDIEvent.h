#pragma once

namespace Zorvik::Audio::MIDI {

// A short MIDI message with its time stamp in samples from the start of its block.
class IConstMIDIEvent {
public:
    // Number of valid message bytes.
    virtual int GetSize() const = 0;
    // Status byte first; may be null.
    virtual const unsigned char* GetData() const = 0;
    virtual double GetTimeStamp() const = 0;
    virtual ~IConstMIDIEvent() = default;
};

} // namespace Zorvik::Audio::MIDI
