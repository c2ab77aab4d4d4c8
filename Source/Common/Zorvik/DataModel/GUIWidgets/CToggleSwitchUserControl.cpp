/*
 * Makes a parameter momentary: 1.0 while the switch is held down and 0.0 once it is let go. Mouse
 * and key events all end in SetDown, which alone moves the parameter, opens and closes the capture
 * and sets the pushed state. m_downWhenLeft carries a press over the time the pointer is outside.
 */
#include "Zorvik/DataModel/GUIWidgets/CToggleSwitchUserControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/ControlKeys.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Zorvik::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   CPushableWidgetState& state, Controls::IParamControl& control)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_state(state), m_control(control)
{
}

void CToggleSwitchUserControl::SetDown(bool down)
{
    // Key repeats and releases without a press stop here, which keeps each BeginCapture paired
    // with one EndCapture.
    if (down == m_down)
        return;
    m_down = down;
    if (down) {
        m_control.BeginCapture();
        m_control.SetPosition(1.0);
    } else {
        // Set before the capture ends, so the way up and the way back belong to one gesture.
        m_control.SetPosition(0.0);
        m_control.EndCapture();
    }
    m_state.SetPushed(down);
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonDown(event);
    SetDown(true);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonUp(event);
    SetDown(false);
    // Without this, a release received after the pointer has left would let the next entry press
    // the switch again.
    m_downWhenLeft = false;
}

// The second click of a double click comes as this event: it pulses too.
void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
    // If the switch is already down, this call does nothing and the next one just releases it.
    SetDown(true);
    SetDown(false);
    m_downWhenLeft = false;
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseEnter(event);
    SetDown(m_downWhenLeft);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    CMouseTarget::OnMouseLeave(event);
    // Must be read before SetDown clears m_down. Leaving and coming back with the button held thus
    // gives two pulses, each with its own capture.
    m_downWhenLeft = m_down;
    SetDown(false);
}

void CToggleSwitchUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (ControlKeys::IsPushKey(event))
        SetDown(true);
    CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const IKeyEvent& event)
{
    if (ControlKeys::IsPushKey(event))
        SetDown(false);
    CKeyboardTarget::OnKeyUp(event);
}

bool CToggleSwitchUserControl::WantsKey(const IKeyEvent& event)
{
    return ControlKeys::IsPushKey(event) || CKeyboardTarget::WantsKey(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
