#pragma once

#include "Platform/Backends/Headless/CVirtualClock.h"

#include <cstdint>

namespace Platform::Headless {

// Sets the process up for a test and restores it when destroyed: the clock (virtual unless
// the test wants real time, for threads that run their own message loops).
class CHeadlessDriver {
public:
    enum class EClock { Virtual, Real };

    explicit CHeadlessDriver(EClock clock = EClock::Virtual);
    ~CHeadlessDriver();
    CHeadlessDriver(const CHeadlessDriver&) = delete;
    CHeadlessDriver& operator=(const CHeadlessDriver&) = delete;

    // Moves the virtual clock; threads waiting for messages look at their timers again.
    void AdvanceClock(std::uint64_t milliseconds);
    // Dispatches the calling thread's messages until nothing is left; false when handlers
    // kept producing work for the given number of rounds.
    bool PumpUntilIdle(int maximumRounds = 1000);

private:
    CVirtualClock m_clock;
};

} // namespace Platform::Headless
