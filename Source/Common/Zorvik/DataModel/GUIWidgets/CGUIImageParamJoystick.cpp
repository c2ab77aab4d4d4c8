/*
 * Wires three parameter controls, the pushable state, the graphics and two input controls into one
 * joystick, then keeps the input ranges in step with the drawing. Size and thumb-geometry events
 * both run m_geometryCommand, which calls FollowGeometry.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

namespace Zorvik::DataModel::GUIWidgets {

// The controls hand every event on to the light widget's own targets.
CGUIImageParamJoystick::CGUIImageParamJoystick(Objects::ICaptureParam* x, Objects::ICaptureParam* y,
                                               Objects::ICaptureParam* z)
    : m_x(x), m_y(y), m_z(z), m_state(*this), m_graphics(m_x, m_y, m_state),
      m_mouseControl(CLightWidget::GetMouseHandler(), *this, m_x, m_y, m_z),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), *this, m_x, m_y, m_z)
{
    ConnectGraphics();
    m_graphics.GetSizeChangedEvent().AddListener(&m_geometryCommand);
    m_graphics.GetThumbGeometryEvent().AddListener(&m_geometryCommand);
    SetAutoFocus(true);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    // The listeners are removed while the command and the graphics both still exist, since members
    // are destroyed only after this body.
    m_graphics.GetSizeChangedEvent().RemoveListener(&m_geometryCommand);
    m_graphics.GetThumbGeometryEvent().RemoveListener(&m_geometryCommand);
    DisconnectGraphics();
}

void CGUIImageParamJoystick::EnableFineEdit(bool enable)
{
    m_mouseControl.EnableFineEdit(enable);
    m_keyboardControl.EnableFineEdit(enable);
}

// A travel shorter than twice the margins stays negative, reversing the drags.
void CGUIImageParamJoystick::FollowGeometry()
{
    const Core::C2DSize size = m_graphics.GetSize();
    // A width of 100 with a horizontal margin of 10 leaves 100 - 2 * 10 = 80 pixels of travel.
    const double xTravel = size.width - 2 * m_graphics.GetHMargin();
    const double yTravel = size.height - 2 * m_graphics.GetVMargin();
    m_mouseControl.SetXPixelRange(xTravel);
    m_keyboardControl.SetXPixelRange(xTravel);
    m_mouseControl.SetYPixelRange(yTravel);
    m_keyboardControl.SetYPixelRange(yTravel);
}

} // namespace Zorvik::DataModel::GUIWidgets
