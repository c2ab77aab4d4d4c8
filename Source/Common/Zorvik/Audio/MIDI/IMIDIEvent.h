/*
 * Adds writing to the const event; the using declaration keeps the const GetData visible beside
 * the writable overload.
 */
#pragma once

#include "Zorvik/Audio/MIDI/IConstMIDIEvent.h"

namespace Zorvik::Audio::MIDI {

class IMIDIEvent : public virtual IConstMIDIEvent {
public:
    using IConstMIDIEvent::GetData;

    virtual void SetSize(int size) = 0;
    virtual unsigned char* GetData() = 0;
    virtual void SetTimeStamp(double timeStamp) = 0;
};

} // namespace Zorvik::Audio::MIDI
