#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamButton.h"

namespace Zorvik::DataModel::GUIWidgets {

// The user control hands every event on to the light widget's own targets.
CGUIImageParamButton::CGUIImageParamButton(Objects::ICaptureParam* param)
    : m_control(param), m_state(*this), m_graphics(m_control, m_state),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), *this, m_state, m_control)
{
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
