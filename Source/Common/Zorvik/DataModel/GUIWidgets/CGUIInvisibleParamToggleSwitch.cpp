#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

namespace Zorvik::DataModel::GUIWidgets {

// As the image switch: only the ends of the range are written.
CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam* param)
    : m_control(param), m_state(*this),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), m_state, m_control)
{
    SetAutoFocus(true);
    m_control.SetPositionsCount(2);
    ConnectGraphics();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
