#pragma once

#include "Zorvik/Audio/MIDI/IConstMIDIEvent.h"
#include "Zorvik/Containers/IConstVector.h"

namespace Zorvik::Audio::MIDI {

// Where MIDI events are sent.
class IMIDITarget {
public:
    // True when the event was taken.
    virtual bool SendEvent(const IConstMIDIEvent& event) = 0;
    // True when all events were taken.
    virtual bool SendEvents(const Containers::IConstVector<IConstMIDIEvent>& events) = 0;
    virtual ~IMIDITarget() = default;
};

// Drops every event and says it took it.
class CDummyMidiTarget : public virtual IMIDITarget {
public:
    bool SendEvent(const IConstMIDIEvent&) override { return true; }
    bool SendEvents(const Containers::IConstVector<IConstMIDIEvent>&) override { return true; }
};

} // namespace Zorvik::Audio::MIDI
