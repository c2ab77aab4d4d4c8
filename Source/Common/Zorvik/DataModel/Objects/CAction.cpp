/*
 * Runs the held command while the enable state allows it and counts nested runs, so listeners hear
 * only the steps of the count from 0 to 1 and from 1 back to 0.
 */
#include "Zorvik/DataModel/Objects/CAction.h"

namespace Zorvik::DataModel::Objects {

CAction::CAction(Core::ICommand* command, int owned, bool enabled) : m_command(command, owned), m_enable(enabled)
{
}

CAction::~CAction() = default;

bool CAction::Execute()
{
    Core::ICommand* command = m_command.Get();
    if (!m_enable.IsEnabled() || command == nullptr)
        return false;
    // The count rises before the notification, so a listener that asks IsRunning already gets
    // true.
    if (++m_runningCount == 1)
        m_runningChanged.Notify();
    const bool done = command->Execute();
    if (--m_runningCount == 0)
        m_runningChanged.Notify();
    return done;
}

void CAction::Disconnect()
{
    m_command.Set(nullptr, 0);
}

void CAction::SetCommand(Core::ICommand* command, int owned)
{
    m_command.Set(command, owned);
}

} // namespace Zorvik::DataModel::Objects
