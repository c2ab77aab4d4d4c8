#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"

namespace Zorvik::DataModel::GUIWidgets {

// The reset modifier stays Alt: the skin has no say here.
CGUIInvisibleParamButton::CGUIInvisibleParamButton(Objects::ICaptureParam* param)
    : m_control(param), m_state(*this),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), *this, m_state, m_control)
{
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
