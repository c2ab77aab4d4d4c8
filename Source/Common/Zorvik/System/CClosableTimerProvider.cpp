#include "Zorvik/System/CClosableTimerProvider.h"

namespace Zorvik::System {

bool CClosableTimerProvider::AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    if (m_closed || command == nullptr || !m_provider.AddTimer(periodMilliseconds, command))
        return false;
    m_timers.insert(command);
    return true;
}

void CClosableTimerProvider::RemoveTimer(Core::ICommand* command, bool destroy)
{
    if (m_timers.erase(command) > 0) {
        m_provider.RemoveTimer(command, destroy);
        return;
    }
    // Not (or no longer) a timer of the provider: only the deletion is left to do.
    if (destroy)
        delete command;
}

void CClosableTimerProvider::Close()
{
    m_closed = true;
    std::unordered_set<Core::ICommand*> timers;
    timers.swap(m_timers);
    for (Core::ICommand* command : timers)
        m_provider.RemoveTimer(command, false);
}

} // namespace Zorvik::System
