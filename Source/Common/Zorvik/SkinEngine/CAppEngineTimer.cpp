/*
 * Keeps a period and a running state and mirrors them in the timer provider, whose ticks arrive
 * through Execute.
 */
#include "Zorvik/SkinEngine/CAppEngineTimer.h"

#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::AppEngine {

CAppEngineTimer::CAppEngineTimer(System::ITimerProvider* provider) : m_provider(provider) {}

CAppEngineTimer::~CAppEngineTimer()
{
    // Muted first, because Enable(false) would otherwise notify listeners from a destructor.
    m_enableChanged.SetEnabled(false);
    Enable(false);
}

void CAppEngineTimer::SetRefreshTime(int milliseconds)
{
    if (milliseconds == m_period)
        return;
    m_period = milliseconds;
    // A stopped timer only stores the period; the next Enable(true) registers with it.
    if (m_running && m_provider != nullptr) {
        m_provider->RemoveTimer(this, false);
        m_provider->AddTimer(m_period, this);
    }
}

void CAppEngineTimer::Enable(bool enable)
{
    if (enable == m_running)
        return;
    // Set before the notification, so a listener that asks IsEnabled sees the new state.
    m_running = enable;
    if (m_provider != nullptr) {
        if (enable)
            m_provider->AddTimer(m_period, this);
        else
            m_provider->RemoveTimer(this, false);
    }
    m_enableChanged.Notify();
}

bool CAppEngineTimer::Execute()
{
    m_elapsed.Notify();
    return true;
}

} // namespace Zorvik::AppEngine
