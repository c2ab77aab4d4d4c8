/*
 * Assembles a slider around one parameter control, which the graphics, the mouse target and the
 * keyboard control all share. A resize of the bar runs UpdatePixelRange, which gives both input
 * controls the same range, so dragging and keys keep one scale.
 */
#include "Zorvik/DataModel/GUIWidgets/CSkinLinearParamSlider.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

// The controls hand every event on to the light widget's own targets.
CSkinLinearParamSlider::CSkinLinearParamSlider(Objects::ICaptureParam* param)
    : m_control(param), m_state(*this), m_graphics(m_control, GetState()),
      m_mouseTarget(CLightWidget::GetMouseHandler(), *this, m_state, m_control),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), *this, m_control)
{
    m_mouseTarget.SetGraphics(&m_graphics);
    SetAutoFocus(true);
    ConnectGraphics();
    m_graphics.GetBar().GetSizeChangedEvent().AddListener(&m_barSizeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    // The listeners go while the graphics and the commands they refer to still exist, since
    // members are destroyed only after this body.
    DisconnectGraphics();
    m_graphics.GetBar().GetSizeChangedEvent().RemoveListener(&m_barSizeCommand);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_graphics.GetBar().SetHorizontal(horizontal);
    m_mouseTarget.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
    m_mouseTarget.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    // A negative running length is passed on as 0.
    SetPixelRange(std::max(m_graphics.GetBar().GetRunningLength(), 0));
}

} // namespace Zorvik::DataModel::GUIWidgets
