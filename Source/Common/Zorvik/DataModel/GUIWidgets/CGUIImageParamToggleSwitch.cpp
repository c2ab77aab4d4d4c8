#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"

namespace Zorvik::DataModel::GUIWidgets {

// The switch writes only the ends of the range; a connected parameter's own positions count,
// or the skin's, replaces the two.
CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Objects::ICaptureParam* param)
    : m_control(param), m_state(*this), m_graphics(m_state),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), m_state, m_control)
{
    SetAutoFocus(true);
    m_control.SetPositionsCount(2);
    ConnectGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
