#pragma once

#include "Zorvik/System/CWaitableEvent.h"

#include <atomic>

namespace Zorvik::System {

// Tells a timer that it has work: any thread raises it after storing what the timer is to
// handle, and the timer's command takes it. A provider that runs the timer only while its flag is
// raised (ITimerProvider::AddFlaggedTimer) lends it the event its thread sleeps on, so that a
// raise wakes that thread. Raising neither allocates nor takes a lock: the audio thread may
// raise it. Lowered when made.
class CTimerFlag {
public:
    CTimerFlag() = default;
    CTimerFlag(const CTimerFlag&) = delete;
    CTimerFlag& operator=(const CTimerFlag&) = delete;

    void Raise()
    {
        m_raised.store(true, std::memory_order_release);
        if (CWaitableEvent* waker = m_waker.load(std::memory_order_acquire))
            waker->Signal();
    }
    bool IsRaised() const { return m_raised.load(std::memory_order_acquire); }
    // True, once, when raised since the last call: what was stored before is then visible.
    bool Take() { return m_raised.load(std::memory_order_relaxed) && m_raised.exchange(false, std::memory_order_acq_rel); }

    // The provider's, while the timer is registered (null: none). Nobody raises the flag once
    // the provider is gone: its owner removes the timer first.
    void SetWaker(CWaitableEvent* waker) { m_waker.store(waker, std::memory_order_release); }

private:
    std::atomic<bool> m_raised{false};
    std::atomic<CWaitableEvent*> m_waker{nullptr};
};

} // namespace Zorvik::System
