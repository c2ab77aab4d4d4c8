#pragma once

#include "Platform/Vst2/Vst2Abi.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"

namespace ZorvikExt::VSTPlugin {

// The effect's outgoing event list: a fixed number of MIDI records made once, so filling it
// on the audio thread allocates nothing. The list's count is 0 between blocks.
class CVSTOutgoingEvents {
public:
    static constexpr int kCapacity = 2048;

    CVSTOutgoingEvents();
    CVSTOutgoingEvents(const CVSTOutgoingEvents&) = delete;
    CVSTOutgoingEvents& operator=(const CVSTOutgoingEvents&) = delete;
    ~CVSTOutgoingEvents();

    // Adds the event as the next MIDI record (at most 3 bytes, its time stamp cut toward zero
    // as delta frames); false when the list is full. With onlyWithData an event without bytes
    // is not counted.
    bool Add(const Zorvik::Audio::MIDI::IConstMIDIEvent& event, bool onlyWithData = false);
    int GetCount() const { return m_events->numEvents; }
    void Clear() { m_events->numEvents = 0; }
    Platform::Vst2::VstEvents* GetEvents() { return m_events; }

private:
    Platform::Vst2::VstEvents* m_events;
    Platform::Vst2::VstMidiEvent* m_records;
};

// Hands the filter's MIDI output to the outgoing event list; refuses events once it is full.
class CVSTMIDITarget : public Zorvik::Audio::MIDI::IMIDITarget {
public:
    explicit CVSTMIDITarget(CVSTOutgoingEvents* events) : m_events(events) {}

    bool SendEvent(const Zorvik::Audio::MIDI::IConstMIDIEvent& event) override;
    bool SendEvents(const Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent>& events) override;

private:
    CVSTOutgoingEvents* m_events;
};

} // namespace ZorvikExt::VSTPlugin
