/*
 * Mirrors an action in a push button: the action control reports changes of name and enabled
 * state, and the listeners copy them to the button. A click runs the other way, from the button to
 * the action.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysActionButton.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysActionButton::CGUISysActionButton(Objects::IConstAction* action)
    : actionControl(action), m_infoListener(this, &CGUISysActionButton::OnActionInfoChanged),
      m_enableListener(this, &CGUISysActionButton::OnActionEnableChanged)
{
    actionControl.GetEnableChangedEvent()->AddListener(&m_enableListener);
    actionControl.GetInfoChangedEvent()->AddListener(&m_infoListener);
    // The listeners report later changes, so the present state and name are fetched once here.
    Enable(actionControl.IsEnabled());
    OnActionInfoChanged();
}

CGUISysActionButton::~CGUISysActionButton()
{
    actionControl.GetEnableChangedEvent()->RemoveListener(&m_enableListener);
    actionControl.GetInfoChangedEvent()->RemoveListener(&m_infoListener);
}

void CGUISysActionButton::OnClicked()
{
    // Checks the action itself at the moment of the click instead of relying on the button's look.
    if (Objects::IConstAction* action = actionControl.GetAction(); action != nullptr && actionControl.IsEnabled())
        action->Execute();
}

void CGUISysActionButton::OnActionInfoChanged()
{
    if (Objects::IConstAction* action = actionControl.GetAction())
        SetText(action->GetInfo().GetName());
}

void CGUISysActionButton::OnActionEnableChanged()
{
    Enable(actionControl.IsEnabled());
}

} // namespace Zorvik::DataModel::GUIWidgets
