/*
 * Passes an action's enable and info events on as the control's own by moving two listeners from
 * the old action to the new one.
 */
#include "Zorvik/DataModel/Controls/CActionControl.h"

namespace Zorvik::DataModel::Controls {

CActionControl::CActionControl(Objects::IConstAction* action)
{
    SetAction(action);
}

CActionControl::~CActionControl()
{
    SetAction(nullptr);
}

void CActionControl::SetAction(Objects::IConstAction* action)
{
    // Taken before m_action is replaced, because IsEnabled asks the current action; going from
    // none to an enabled action turns false into true and notifies.
    const bool wasEnabled = IsEnabled();
    if (m_action != nullptr) {
        m_action->GetEnableChangedEvent()->RemoveListener(&m_enableCommand);
        m_action->GetInfo().GetChangedEvent()->RemoveListener(&m_infoCommand);
    }
    m_action = action;
    if (action == nullptr)
        return;
    action->GetEnableChangedEvent()->AddListener(&m_enableCommand);
    action->GetInfo().GetChangedEvent()->AddListener(&m_infoCommand);
    m_actionChanged.Notify();
    if (IsEnabled() != wasEnabled)
        m_enableChanged.Notify();
    m_infoChanged.Notify();
}

} // namespace Zorvik::DataModel::Controls
