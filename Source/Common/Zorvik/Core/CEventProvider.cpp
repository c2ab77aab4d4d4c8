/*
 * Passes registration on to the listener list and runs the listed commands on Notify, unless the
 * provider is disabled.
 */
#include "Zorvik/Core/CEventProvider.h"

namespace Zorvik::Core {

void CEventProvider::Connect(ICommand* command)
{
    AddListener(command);
}

void CEventProvider::AddListener(ICommand* command)
{
    m_listeners.Add(command);
}

void CEventProvider::RemoveListener(ICommand* command)
{
    m_listeners.RemoveAll(command);
}

void CEventProvider::DisconnectListener(ICommand*& command, bool destroy)
{
    m_listeners.Disconnect(command, destroy);
}

void CEventProvider::Notify()
{
    if (!m_enabled) {
        ++m_pendingCount;
        return;
    }
    TListenerList<ICommand>::Walk walk;
    m_listeners.Begin(walk);
    while (auto* entry = m_listeners.Next(walk)) {
        entry->command->Execute();
        // Tested before m_listeners is touched again, since that member is gone with the provider;
        // only the local walk is still readable.
        if (walk.abandoned)
            return; // a listener destroyed this provider
        TListenerList<ICommand>::Finish(walk);
    }
    m_listeners.EndOuterWalks(walk);
    m_listeners.End(walk);
}

void CEventProvider::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Three notifications while disabled count to 3; enabling resets this to 0 and runs no
    // listener.
    if (enabled)
        m_pendingCount = 0;
}

} // namespace Zorvik::Core
