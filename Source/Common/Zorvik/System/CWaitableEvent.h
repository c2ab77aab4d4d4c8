#pragma once

#include <atomic>
#include <cstdint>

namespace Zorvik::System {

// An automatic-reset event: each successful wait clears the state, so one signal releases one
// wait. The state is a flag, not a counter: two signals before a wait release that wait only.
// Waits are in milliseconds; a negative time-out waits without limit, 0 only tests (and takes)
// the state.
class CWaitableEvent {
public:
    explicit CWaitableEvent(bool initialState = false);
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;
    virtual ~CWaitableEvent();

    void Signal();
    bool Wait(std::int32_t milliseconds);
    // The same without the brief spin first: for a thread whose signal comes a long while later.
    bool WaitLong(std::int32_t milliseconds);

private:
    bool TryTake();

    std::atomic<std::uint32_t> m_word; // the state bit and the sleeper count (EventWait.h)
};

} // namespace Zorvik::System
