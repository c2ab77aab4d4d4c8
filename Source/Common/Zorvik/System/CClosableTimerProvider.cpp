/*
 * Records each command whose timer the wrapped provider accepted, so that Close can take exactly
 * those off again without deleting them.
 */
#include "Zorvik/System/CClosableTimerProvider.h"

namespace Zorvik::System {

template <typename TAdd>
bool CClosableTimerProvider::Pass(Core::ICommand* command, TAdd&& add)
{
    // The closed test comes first, as add() reaches the provider; a timer refused there is never
    // recorded.
    if (m_closed || command == nullptr || !add())
        return false;
    m_timers.insert(command);
    return true;
}

bool CClosableTimerProvider::AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    return Pass(command, [&] { return m_provider.AddTimer(periodMilliseconds, command); });
}

bool CClosableTimerProvider::AddPollingTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    return Pass(command, [&] { return m_provider.AddPollingTimer(periodMilliseconds, command); });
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
    // Emptied before the loop, so a RemoveTimer call coming back from the provider cannot change
    // the set being walked.
    timers.swap(m_timers);
    for (Core::ICommand* command : timers)
        m_provider.RemoveTimer(command, false);
}

} // namespace Zorvik::System
