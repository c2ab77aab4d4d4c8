#include "Zorvik/System/CThreadedTimer.h"

namespace Zorvik::System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* target, bool enabled, const IPerformanceCounter* counter)
    : m_loop(counter), m_timers(&m_loop, target), m_enabled(enabled)
{
    if (m_enabled)
        m_loop.Start();
}

CThreadedTimer::~CThreadedTimer()
{
    m_loop.Stop();
}

bool CThreadedTimer::AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    return m_timers.AddTimer(periodMilliseconds, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand* command, bool destroy)
{
    m_timers.RemoveTimer(command, destroy);
}

bool CThreadedTimer::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider* CThreadedTimer::GetEnableChangedEvent()
{
    return &m_enableChanged;
}

void CThreadedTimer::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    if (enable)
        m_loop.Start(); // does nothing while the loop still runs
    else
        m_loop.Stop();
    m_enableChanged.Notify();
}

} // namespace Zorvik::System
