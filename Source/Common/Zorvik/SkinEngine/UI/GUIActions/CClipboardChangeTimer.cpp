/*
 * Shares one clipboard poll among the commands registered on a timer provider. AddListener makes
 * the timer with the first command, and RemoveListener takes it away with the last. Execute calls
 * the commands by index, because a command may shrink the list during the tick; m_next, m_running
 * and m_orphaned carry that state between Execute and the removal.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CClipboardChangeTimer.h"

#include "Zorvik/System/CClipboard.h"
#include "Zorvik/System/ITimerProvider.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Zorvik::AppEngine::GUIActions {

namespace {

// The timers by provider. Skins of several threads may connect at once; each timer itself is
// only touched on its provider's thread.
struct CTimers {
    std::mutex mutex;
    std::map<System::ITimerProvider*, CClipboardChangeTimer*> byProvider;
};

CTimers& Timers()
{
    static CTimers timers;
    return timers;
}

} // namespace

void CClipboardChangeTimer::AddListener(System::ITimerProvider& provider, Core::ICommand& command)
{
    CTimers& timers = Timers();
    std::lock_guard lock(timers.mutex);
    // A new provider gets a null entry here, and the reference lets the new timer be stored
    // straight into the map.
    CClipboardChangeTimer*& timer = timers.byProvider[&provider];
    if (timer == nullptr) {
        timer = new CClipboardChangeTimer;
        provider.AddTimer(updatePeriod, timer);
    }
    timer->Add(command);
}

void CClipboardChangeTimer::RemoveListener(System::ITimerProvider& provider, Core::ICommand& command)
{
    CTimers& timers = Timers();
    std::lock_guard lock(timers.mutex);
    const auto found = timers.byProvider.find(&provider);
    if (found == timers.byProvider.end())
        return;
    CClipboardChangeTimer* timer = found->second;
    timer->Remove(command);
    if (!timer->m_commands.empty())
        return;
    timers.byProvider.erase(found);
    provider.RemoveTimer(timer, false);
    // A command that removes the last listener is being called from this timer's Execute, so
    // deleting it here would free the object that loop still uses.
    if (timer->m_running)
        timer->m_orphaned = true;
    else
        delete timer;
}

void CClipboardChangeTimer::Add(Core::ICommand& command)
{
    if (std::find(m_commands.begin(), m_commands.end(), &command) == m_commands.end())
        m_commands.push_back(&command);
}

void CClipboardChangeTimer::Remove(Core::ICommand& command)
{
    const auto found = std::find(m_commands.begin(), m_commands.end(), &command);
    if (found == m_commands.end())
        return;
    // Keeps the running loop in step. With A, B and C listed and B running, m_next is 2; removing
    // A moves C to index 1, so m_next must drop to 1 or C would be skipped.
    if (static_cast<std::size_t>(found - m_commands.begin()) < m_next)
        --m_next;
    m_commands.erase(found);
}

bool CClipboardChangeTimer::Execute()
{
    System::IClipboard* clipboard = System::GetClipboard();
    if (clipboard == nullptr)
        return true;
    const std::uint32_t sequence = clipboard->GetSequenceNumber();
    // Without m_read, a first sequence number of 0 would equal the initial value and the first
    // tick would run nothing.
    if (m_read && sequence == m_lastSequenceNumber)
        return true;
    m_read = true;
    m_lastSequenceNumber = sequence;
    m_running = true;
    // The mutex is not held here, so a command can call RemoveListener without locking it twice.
    for (m_next = 0; m_next < m_commands.size();)
        m_commands[m_next++]->Execute();
    m_running = false;
    // No member may be touched after the delete.
    if (m_orphaned)
        delete this;
    return true;
}

} // namespace Zorvik::AppEngine::GUIActions
