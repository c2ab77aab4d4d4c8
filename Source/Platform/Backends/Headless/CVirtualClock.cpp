/*
 * Keeps a time that moves only through Advance. The new time is stored before the waiters are
 * notified, so a woken thread already reads it.
 */
#include "Platform/Backends/Headless/CVirtualClock.h"

namespace Platform::Headless {

CVirtualClock::CVirtualClock(std::uint64_t start) : m_now(start)
{
}

std::uint64_t CVirtualClock::GetMilliseconds() const
{
    return m_now.load();
}

bool CVirtualClock::IsVirtual() const
{
    return true;
}

void CVirtualClock::Advance(std::uint64_t milliseconds)
{
    m_now.fetch_add(milliseconds);
    NotifyClockChanged();
}

} // namespace Platform::Headless
