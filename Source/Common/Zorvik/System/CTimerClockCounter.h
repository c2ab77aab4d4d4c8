#pragma once

#include "Zorvik/System/IPerformanceCounter.h"

namespace Zorvik::System {

// Milliseconds of the clock that window timers follow (a virtual clock where one is installed),
// for work driven by those timers that measures how far the time went between two of them.
class CTimerClockCounter : public IPerformanceCounter {
public:
    std::int64_t GetCount() const override;
    std::int64_t GetFrequency() const override { return 1000; }

    static const CTimerClockCounter& Get();
};

} // namespace Zorvik::System
