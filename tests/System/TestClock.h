#pragma once

#include "Zorvik/System/IPerformanceCounter.h"

#include <atomic>
#include <cstdint>

namespace ZorvikTest {

// A performance counter that moves only when the test advances it; one count is a millisecond.
class CManualCounter : public Zorvik::System::IPerformanceCounter {
public:
    std::int64_t GetCount() const override { return m_count.load(); }
    std::int64_t GetFrequency() const override { return 1000; }
    void Advance(std::int64_t milliseconds) { m_count += milliseconds; }

private:
    std::atomic<std::int64_t> m_count {1000000};
};

} // namespace ZorvikTest
