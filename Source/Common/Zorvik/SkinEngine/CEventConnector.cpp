/*
 * Attaches a command to an event on construction and detaches it in Disconnect, doing neither
 * unless both pointers were given.
 */
#include "Zorvik/SkinEngine/CEventConnector.h"

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::AppEngine {

CEventConnector::CEventConnector(Core::IEventProvider* event, Core::ICommand* command)
    : m_event(event), m_command(command)
{
    if (m_event != nullptr && m_command != nullptr)
        m_event->Connect(m_command);
}

void CEventConnector::Disconnect()
{
    if (m_event != nullptr && m_command != nullptr)
        m_event->RemoveListener(m_command);
    // Cleared so that a second Disconnect does nothing.
    m_event = nullptr;
    m_command = nullptr;
}

} // namespace Zorvik::AppEngine
