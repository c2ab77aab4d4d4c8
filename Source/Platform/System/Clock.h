#pragma once

#include "Platform/Win32/Types.h"

#include <cstdint>

// Time. Window timers and message times follow the current clock: the system's monotonic
// clock unless a back-end installs another one (the headless back-end's virtual clock, which
// moves only when a test advances it). The performance counter and Sleep are always real.
namespace Platform {

class IClock {
public:
    virtual std::uint64_t GetMilliseconds() const = 0;
    // A virtual clock never moves by itself: waiting threads sleep until it is advanced.
    virtual bool IsVirtual() const = 0;
    virtual ~IClock() = default;
};

// Null restores the system's monotonic clock. The clock must outlive its installation.
void SetClock(IClock* clock);
bool IsClockVirtual();
// Wakes every thread waiting for messages so that it looks at its timers again; a clock
// calls it after it moved in a way a waiting thread could not foresee.
void NotifyClockChanged();

std::uint64_t GetTickCount64();
DWORD GetTickCount();

bool QueryPerformanceCounter(std::int64_t* count);
bool QueryPerformanceFrequency(std::int64_t* frequency);
void Sleep(DWORD milliseconds);

} // namespace Platform
