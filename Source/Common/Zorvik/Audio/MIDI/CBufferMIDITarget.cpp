/*
 * Incoming events are copied by value into one owned array, and the views handed to the owner read
 * that array in place. Both send methods grow it through Reserve when unbounded and otherwise stop
 * at the capacity.
 */
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"

#include <algorithm>

namespace Zorvik::Audio::MIDI {

// The views take the addresses of the count and the array pointer, so they stay valid when Reserve
// swaps the array.
CBufferMIDITarget::CBufferMIDITarget(int capacity)
    : m_view(&m_count, &m_events), m_writableView(&m_count, &m_events)
{
    Reserve(std::max(capacity, 0));
}

CBufferMIDITarget::~CBufferMIDITarget()
{
    delete[] m_events;
}

void CBufferMIDITarget::Reserve(int capacity)
{
    if (capacity <= m_capacity)
        return;
    auto* events = new CMIDIEvent[capacity];
    std::copy(m_events, m_events + m_count, events);
    delete[] m_events;
    m_events = events;
    m_capacity = capacity;
}

bool CBufferMIDITarget::SendEvent(const IConstMIDIEvent& event)
{
    if (m_count >= m_capacity) {
        if (!m_unbounded)
            return false;
        // The floor of 16 lets a buffer of capacity 0 grow, which doubling alone would not.
        Reserve(std::max(m_capacity * 2, 16));
    }
    m_events[m_count++] = event;
    return true;
}

bool CBufferMIDITarget::SendEvents(const Containers::IConstVector<IConstMIDIEvent>& events)
{
    const long long wanted = static_cast<long long>(m_count) + events.GetCount();
    int stored = m_count;
    if (m_unbounded) {
        Reserve(static_cast<int>(wanted));
        stored = static_cast<int>(wanted);
    } else {
        // With capacity 8, 6 events queued and 4 sent, wanted is 10 and stored is 8: two events
        // are copied and the result is false.
        stored = static_cast<int>(std::min<long long>(wanted, m_capacity));
    }
    for (int i = 0; m_count < stored; ++i)
        m_events[m_count++] = *events.GetAt(i);
    return m_unbounded || wanted <= m_capacity;
}

} // namespace Zorvik::Audio::MIDI
