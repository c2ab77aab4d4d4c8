/*
 * Assembles an action button over empty graphics. The user control and m_enableFollower share one
 * action control, so the action that is clicked also decides whether the widget is enabled.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction* action)
    : m_actionControl(action), m_state(*this),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), *this, m_state,
                    m_actionControl),
      m_enableFollower(m_actionControl, *this)
{
    ConnectGraphics();
    SetAutoFocus(true);
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
