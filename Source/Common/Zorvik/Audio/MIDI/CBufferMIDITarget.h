#pragma once

#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"
#include "Zorvik/Containers/TVectorAdapter.h"

namespace Zorvik::Audio::MIDI {

// Queues the events sent to it. Its storage for capacity events is made up front, so a
// bounded buffer filled on the audio thread never allocates; once full it refuses events.
// The owner reads the queue through GetEvents, forwards it and empties it with Clear.
class CBufferMIDITarget : public virtual IMIDITarget {
public:
    explicit CBufferMIDITarget(int capacity);
    CBufferMIDITarget(const CBufferMIDITarget&) = delete;
    CBufferMIDITarget& operator=(const CBufferMIDITarget&) = delete;
    ~CBufferMIDITarget() override;

    bool SendEvent(const IConstMIDIEvent& event) override;
    // Stores what fits; true when every event was stored.
    bool SendEvents(const Containers::IConstVector<IConstMIDIEvent>& events) override;

    // An unbounded buffer grows as needed (and may then allocate).
    void SetUnbounded(bool unbounded) { m_unbounded = unbounded; }
    bool IsUnbounded() const { return m_unbounded; }
    int GetCapacity() const { return m_capacity; }

    const Containers::IConstVector<IConstMIDIEvent>& GetEvents() const { return m_view; }
    Containers::IVector<IMIDIEvent>& GetWritableEvents() { return m_writableView; }
    void Clear() { m_count = 0; }

private:
    void Reserve(int capacity);

    bool m_unbounded = false;
    CMIDIEvent* m_events = nullptr;
    int m_capacity = 0;
    int m_count = 0;
    Containers::TConstVectorAdapter<IConstMIDIEvent, CMIDIEvent> m_view;
    Containers::TVectorAdapter<IMIDIEvent, CMIDIEvent> m_writableView;
};

} // namespace Zorvik::Audio::MIDI
