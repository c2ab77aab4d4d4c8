/*
 * Sets, clears and tests one bit of an atomic word, and leaves the waiting on that word to
 * EventWait.
 */
#include "Zorvik/System/CEvent.h"

#include "Zorvik/System/EventWait.h"

namespace Zorvik::System {

CEvent::CEvent(bool initialState) : m_word(initialState ? EventWait::SetBit : 0) {}

CEvent::~CEvent() = default;

void CEvent::Set()
{
    if (EventWait::SetState(m_word))
        Platform::WakeByAddressAll(m_word);
}

void CEvent::Reset()
{
    // Clears the state bit alone: the sleeper count in the same word must survive a Reset.
    m_word.fetch_and(~EventWait::SetBit, std::memory_order_acq_rel);
}

bool CEvent::IsSet() const
{
    return (m_word.load(std::memory_order_acquire) & EventWait::SetBit) != 0;
}

bool CEvent::Wait(std::int32_t milliseconds)
{
    return EventWait::WaitFor(m_word, milliseconds, [this] { return IsSet(); });
}

bool CEvent::WaitLong(std::int32_t milliseconds)
{
    return EventWait::WaitFor(m_word, milliseconds, [this] { return IsSet(); }, false);
}

} // namespace Zorvik::System
