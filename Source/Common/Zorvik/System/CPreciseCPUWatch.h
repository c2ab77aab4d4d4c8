#pragma once

#include "Zorvik/System/IPerformanceCounter.h"

#include <cstdint>

namespace Zorvik::System {

// A stopwatch over a performance counter (the system's unless another is given). The cost of
// reading the counter, measured once at construction, is taken off every measurement; a new
// watch is stopped at zero.
class CPreciseCPUWatch {
public:
    explicit CPreciseCPUWatch(const IPerformanceCounter* counter = nullptr);
    virtual ~CPreciseCPUWatch() = default;

    void Start();
    // Stops the watch at zero elapsed.
    void Reset();
    bool IsRunning() const { return m_running; }
    // Never negative.
    std::int64_t GetElapsedCounts() const;
    double GetElapsedMilliseconds() const;
    std::int64_t GetFrequency() const { return m_frequency; }

    // The system's monotonic counter.
    static const IPerformanceCounter& GetSystemCounter();

private:
    const IPerformanceCounter* m_counter;
    std::int64_t m_start = 0;
    std::int64_t m_stop = 0;
    bool m_running = false;
    std::int64_t m_frequency;
    std::int64_t m_calibration;
};

} // namespace Zorvik::System
