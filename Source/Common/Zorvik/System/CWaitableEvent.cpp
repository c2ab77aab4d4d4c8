#include "Zorvik/System/CWaitableEvent.h"

#include "Zorvik/System/EventWait.h"

namespace Zorvik::System {

CWaitableEvent::CWaitableEvent(bool initialState) : m_word(initialState ? EventWait::SetBit : 0) {}

CWaitableEvent::~CWaitableEvent() = default;

void CWaitableEvent::Signal()
{
    if (EventWait::SetState(m_word))
        Platform::WakeByAddressSingle(m_word);
}

bool CWaitableEvent::TryTake()
{
    std::uint32_t seen = m_word.load(std::memory_order_acquire);
    while ((seen & EventWait::SetBit) != 0) {
        if (m_word.compare_exchange_weak(seen, seen & ~EventWait::SetBit, std::memory_order_acq_rel,
                                         std::memory_order_acquire))
            return true;
    }
    return false;
}

bool CWaitableEvent::Wait(std::int32_t milliseconds)
{
    return EventWait::WaitFor(m_word, milliseconds, [this] { return TryTake(); });
}

bool CWaitableEvent::WaitLong(std::int32_t milliseconds)
{
    return EventWait::WaitFor(m_word, milliseconds, [this] { return TryTake(); }, false);
}

} // namespace Zorvik::System
