#include "Zorvik/System/CPreciseCPUWatch.h"

#include "Platform/System/Clock.h"

#include <new>

namespace Zorvik::System {

namespace {

class CSystemCounter : public IPerformanceCounter {
public:
    std::int64_t GetCount() const override
    {
        std::int64_t count = 0;
        Platform::QueryPerformanceCounter(&count);
        return count;
    }

    std::int64_t GetFrequency() const override
    {
        std::int64_t frequency = 1;
        Platform::QueryPerformanceFrequency(&frequency);
        return frequency;
    }
};

} // namespace

// Never destroyed: a message loop's thread reads it while a process that exits with an instance
// still open destroys the module's static objects. In static storage, not on the heap.
const IPerformanceCounter& CPreciseCPUWatch::GetSystemCounter()
{
    alignas(CSystemCounter) static unsigned char storage[sizeof(CSystemCounter)];
    static const CSystemCounter* const counter = new (storage) CSystemCounter;
    return *counter;
}

CPreciseCPUWatch::CPreciseCPUWatch(const IPerformanceCounter* counter)
    : m_counter(counter != nullptr ? counter : &GetSystemCounter()), m_frequency(m_counter->GetFrequency())
{
    const std::int64_t first = m_counter->GetCount();
    m_calibration = m_counter->GetCount() - first;
    m_stop = m_calibration;
}

void CPreciseCPUWatch::Start()
{
    m_running = true;
    m_start = m_counter->GetCount();
}

void CPreciseCPUWatch::Reset()
{
    m_stop = m_counter->GetCount();
    m_running = false;
    m_start = m_stop;
    m_stop = m_start + m_calibration;
}

std::int64_t CPreciseCPUWatch::GetElapsedCounts() const
{
    const std::int64_t end = m_running ? m_counter->GetCount() : m_stop;
    const std::int64_t elapsed = end - m_start - m_calibration;
    return elapsed > 0 ? elapsed : 0;
}

double CPreciseCPUWatch::GetElapsedMilliseconds() const
{
    return static_cast<double>(GetElapsedCounts()) * 1000.0 / static_cast<double>(m_frequency);
}

} // namespace Zorvik::System
