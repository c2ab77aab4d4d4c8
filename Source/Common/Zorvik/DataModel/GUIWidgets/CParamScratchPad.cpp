/*
 * Wires three parameter controls to one mouse and one keyboard handler and passes settings on to
 * both. The constructor names CLightWidget's handlers explicitly, because the overridden getters
 * would return this class's own handlers and make each its own next target.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamScratchPad.h"

namespace Zorvik::DataModel::GUIWidgets {

namespace {

int RoundedRange(double pixels)
{
    // Adding 0.5 before truncation rounds to the nearest for ranges of zero or more: 59.6 gives
    // 60.
    return static_cast<int>(pixels + 0.5);
}

} // namespace

// The controls hand every event on to the light widget's own targets.
CParamScratchPad::CParamScratchPad(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* z)
    : m_x(x), m_y(y), m_z(z), m_mouseControl(CLightWidget::GetMouseHandler(), *this, m_x, m_y, m_z),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), *this, m_x, m_y, m_z)
{
    ConnectGraphics();
    SetAutoFocus(true);
}

CParamScratchPad::~CParamScratchPad()
{
    // Runs in the destructor's body, while m_graphics still exists; members are destroyed only
    // afterwards.
    DisconnectGraphics();
}

void CParamScratchPad::SetXPixelRange(int pixels)
{
    m_mouseControl.SetXPixelRange(pixels);
    m_keyboardControl.SetXPixelRange(pixels);
}

void CParamScratchPad::SetYPixelRange(int pixels)
{
    m_mouseControl.SetYPixelRange(pixels);
    m_keyboardControl.SetYPixelRange(pixels);
}

void CParamScratchPad::SetZPixelRange(int pixels)
{
    m_mouseControl.SetZPixelRange(pixels);
    m_keyboardControl.SetZPixelRange(pixels);
}

int CParamScratchPad::GetXPixelRange() const
{
    // Answers from the mouse control alone, since the setter gives both handlers the same range.
    return RoundedRange(m_mouseControl.GetXPixelRange());
}

int CParamScratchPad::GetYPixelRange() const
{
    return RoundedRange(m_mouseControl.GetYPixelRange());
}

int CParamScratchPad::GetZPixelRange() const
{
    return RoundedRange(m_mouseControl.GetZPixelRange());
}

void CParamScratchPad::EnableFineEdit(bool enable)
{
    m_mouseControl.EnableFineEdit(enable);
    m_keyboardControl.EnableFineEdit(enable);
}

} // namespace Zorvik::DataModel::GUIWidgets
