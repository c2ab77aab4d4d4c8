/*
 * Assembles a one-parameter knob: the mouse and keyboard controls and the graphics all share
 * m_control, so input and drawing refer to the same parameter.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Zorvik::DataModel::GUIWidgets {

// The controls hand every event on to the light widget's own targets.
CGUIImageParamKnob::CGUIImageParamKnob(Objects::ICaptureParam* param)
    : m_control(param), m_state(*this), m_graphics(m_control, m_state),
      m_mouseControl(CLightWidget::GetMouseHandler(), *this, m_state, m_control),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), *this, m_control)
{
    ConnectGraphics();
    SetAutoFocus(true);
    m_graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectGraphics();
}

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
    // Both controls get the same number, so a drag and the keys keep one scale.
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CGUIImageParamKnob::SetHorizontal(bool horizontal)
{
    // Only the mouse control has an axis to set.
    m_mouseControl.SetHorizontal(horizontal);
}

} // namespace Zorvik::DataModel::GUIWidgets
