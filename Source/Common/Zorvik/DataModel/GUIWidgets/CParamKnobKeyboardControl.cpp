#include "Zorvik/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/ControlKeys.h"
#include "Zorvik/DataModel/GUIWidgets/ParamKnobSteps.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                     Controls::IParamControl& control)
    : CKeyboardTarget(next), m_widget(widget), m_control(control)
{
}

void CParamKnobKeyboardControl::StepBy(double steps)
{
    m_control.BeginCapture();
    m_control.SetPosition(m_control.GetPosition() + ParamKnobSteps::PositionStep(m_control, m_pixelRange) * steps);
}

void CParamKnobKeyboardControl::LargeStepBy(double steps)
{
    StepBy(steps * m_control.GetLargeStepFactor());
}

void CParamKnobKeyboardControl::OnKeyDown(const IKeyEvent& event)
{
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    const double repeat = event.GetRepeatCount();
    // "+" and "-" raise and lower the value, the other keys the position.
    const double valueUp = m_control.IsReversed() ? -repeat : repeat;
    switch (event.GetKey()) {
    case IKeyEvent::kKeyCharacter:
        switch (event.GetCharacter()) {
        case '+':
            StepBy(valueUp);
            break;
        case '-':
            StepBy(-valueUp);
            break;
        case 'd':
        case 'D':
            m_control.BeginCapture();
            m_control.ResetToDefault();
            m_control.EndCapture();
            break;
        case 'e':
        case 'E':
            CGUISysParamFineEditDialog::Reopen(m_dialog, m_widget, m_control, m_widget.GetScreenPosition());
            break;
        default:
            break;
        }
        break;
    case IKeyEvent::kKeyUp:
    case IKeyEvent::kKeyRight:
        StepBy(repeat);
        break;
    case IKeyEvent::kKeyDown:
    case IKeyEvent::kKeyLeft:
        StepBy(-repeat);
        break;
    case IKeyEvent::kKeyPageUp:
        LargeStepBy(repeat);
        break;
    case IKeyEvent::kKeyPageDown:
        LargeStepBy(-repeat);
        break;
    default:
        break;
    }
    m_stepping = m_stepping || ControlKeys::IsStepKey(event);
    CKeyboardTarget::OnKeyDown(event);
}

// Only the release of a key that begins a gesture ends one: releasing Shift in the middle of a
// mouse drag must not end the drag's gesture, or the rest of the drag would be written outside
// any gesture.
void CParamKnobKeyboardControl::OnKeyUp(const IKeyEvent& event)
{
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    if (ControlKeys::IsStepKey(event)) {
        m_stepping = false;
        m_control.EndCapture();
    }
    CKeyboardTarget::OnKeyUp(event);
}

// A step key held goes to whoever takes the focus, and its release with it.
void CParamKnobKeyboardControl::OnKillFocus(const GUI::IEvent& event)
{
    if (m_stepping) {
        m_stepping = false;
        m_control.EndCapture();
    }
    CKeyboardTarget::OnKillFocus(event);
}

bool CParamKnobKeyboardControl::WantsKey(const IKeyEvent& event)
{
    return ControlKeys::IsValueKey(event) || event.GetKey() == IKeyEvent::kKeyShift || CKeyboardTarget::WantsKey(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
