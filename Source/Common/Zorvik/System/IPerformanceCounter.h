#pragma once

#include <cstdint>

namespace Zorvik::System {

// A source of time in counts: the system's monotonic counter, or a clock that tests move by hand.
class IPerformanceCounter {
public:
    virtual std::int64_t GetCount() const = 0;
    virtual std::int64_t GetFrequency() const = 0; // counts per second
    virtual ~IPerformanceCounter() = default;
};

} // namespace Zorvik::System
