#pragma once

#include <atomic>
#include <cstdint>

namespace Zorvik::System {

// A manual-reset event: once set, every wait returns true until Reset.
// Waits are in milliseconds; a negative time-out waits without limit, 0 only tests the state.
class CEvent {
public:
    explicit CEvent(bool initialState = false);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    virtual ~CEvent();

    void Set();
    void Reset();
    bool Wait(std::int32_t milliseconds);
    // The same without the brief spin first: for an event set a long while later.
    bool WaitLong(std::int32_t milliseconds);

private:
    bool IsSet() const;

    std::atomic<std::uint32_t> m_word; // the state bit and the sleeper count (EventWait.h)
};

} // namespace Zorvik::System
