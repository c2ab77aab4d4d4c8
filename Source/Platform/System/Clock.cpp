/*
 * Serves tick counts from a replaceable clock, and the performance counter and Sleep from the
 * system's own. The current clock is an atomic pointer that starts at the monotonic clock and is
 * never null, so readers call through it unchecked.
 */
#include "Platform/System/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Platform {

namespace {

class CMonotonicClock final : public IClock {
public:
    std::uint64_t GetMilliseconds() const override
    {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    bool IsVirtual() const override
    {
        return false;
    }
};

CMonotonicClock monotonicClock;
std::atomic<IClock*> currentClock{&monotonicClock};

} // namespace

void SetClock(IClock* clock)
{
    currentClock.store(clock != nullptr ? clock : &monotonicClock);
    // Comes after the store, so that threads woken by it read the new clock.
    NotifyClockChanged();
}

bool IsClockVirtual()
{
    return currentClock.load()->IsVirtual();
}

std::uint64_t GetTickCount64()
{
    return currentClock.load()->GetMilliseconds();
}

// Keeps the low 32 bits, so it wraps to 0 after about 49.7 days; GetTickCount64 does not.
DWORD GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());
}

// Counts nanoseconds, which matches the 1000000000 per second that QueryPerformanceFrequency
// answers; the two must change together.
bool QueryPerformanceCounter(std::int64_t* count)
{
    if (count == nullptr)
        return false;
    *count = std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count();
    return true;
}

bool QueryPerformanceFrequency(std::int64_t* frequency)
{
    if (frequency == nullptr)
        return false;
    *frequency = 1000000000;
    return true;
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Platform
