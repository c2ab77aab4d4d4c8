#include "Zorvik/DataModel/GUIWidgets/CGUIImageActionButton.h"

namespace Zorvik::DataModel::GUIWidgets {

// The user control hands every event on to the light widget's own targets.
CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction* action)
    : m_actionControl(action), m_state(*this), m_graphics(m_state),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), *this, m_state,
                    m_actionControl),
      m_enableFollower(m_actionControl, *this)
{
    ConnectGraphics();
    SetAutoFocus(true);
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
