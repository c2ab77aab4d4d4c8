#pragma once

#include "Platform/System/Clock.h"
#include "Platform/System/WaitOnAddress.h"

#include <atomic>
#include <cstdint>

// The state word shared by CEvent and CWaitableEvent: bit 0 is the event's state, the bits
// above count the threads asleep on the word. A setter changes the state and learns in the same
// atomic operation whether anybody sleeps, so it enters the kernel only then, and it touches
// nothing of the event afterwards: a waiter may destroy the event as soon as it sees the state
// (a synchronous caller's event lives on its stack).
namespace Zorvik::System::EventWait {

constexpr std::uint32_t SetBit = 1;
constexpr std::uint32_t OneSleeper = 2;

// The absolute deadline, in performance-counter units, of a wait of `milliseconds` starting now;
// -1 (no deadline) for a negative time-out.
inline std::int64_t DeadlineAfter(std::int32_t milliseconds)
{
    std::int64_t now = 0;
    std::int64_t frequency = 0;
    if (milliseconds < 0 || !Platform::QueryPerformanceCounter(&now) || !Platform::QueryPerformanceFrequency(&frequency))
        return -1;
    return now + static_cast<std::int64_t>(milliseconds) * frequency / 1000;
}

// Sets the state bit; answers whether a sleeper must be woken.
inline bool SetState(std::atomic<std::uint32_t>& word)
{
    return word.fetch_or(SetBit, std::memory_order_acq_rel) >= OneSleeper;
}

// Waits until `ready` (which reads or takes the state bit) answers true or the time-out passes;
// then answers `ready` once more. One deadline serves the whole wait. A hand-over between two
// busy threads is usually answered within a few hundred nanoseconds, so the wait spins briefly
// before it sleeps, unless told that the answer comes late (a worker waiting for the next block).
// It never yields the processor: on a core shared with a busy thread, a yield gives that thread
// the rest of a time slice (milliseconds), where sleeping lets the answering thread wake it.
template <class Ready>
bool WaitFor(std::atomic<std::uint32_t>& word, std::int32_t milliseconds, Ready ready, bool spin = true)
{
    if (ready())
        return true;
    if (milliseconds == 0)
        return false;
    const std::int64_t deadline = DeadlineAfter(milliseconds);
    constexpr int pauses = 256;
    for (int i = 0; spin && i < pauses; ++i) {
        Platform::YieldProcessor();
        if (ready())
            return true;
    }
    word.fetch_add(OneSleeper, std::memory_order_acq_rel);
    bool result = false;
    for (;;) {
        if (ready()) {
            result = true;
            break;
        }
        const std::uint32_t seen = word.load(std::memory_order_acquire);
        if ((seen & SetBit) != 0)
            continue;
        if (!Platform::WaitOnAddress(word, seen, deadline)) {
            result = ready();
            break;
        }
    }
    word.fetch_sub(OneSleeper, std::memory_order_acq_rel);
    return result;
}

} // namespace Zorvik::System::EventWait
