#include "Zorvik/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"

namespace Zorvik::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse,
                                                             GUI::IKeyboardTarget* nextKeyboard,
                                                             Controls::IParamControl& control)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_control(control)
{
}

void CSkinParamDropDownUserControl::Step(int steps)
{
    m_control.BeginCapture();
    const int count = m_control.GetPositionsCount();
    if (count > 1)
        m_control.SetPosition(m_control.GetPosition() + static_cast<double>(steps) / (count - 1));
}

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightClick(event);
    m_control.BeginCapture();
    m_control.ResetToDefault();
    m_control.EndCapture();
}

// A notch is one visible position; a single visible position, or none, does not move.
void CSkinParamDropDownUserControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    CMouseTarget::OnMouseWheel(event);
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    const double count = m_control.GetVisiblePositionsCount();
    m_control.BeginCapture();
    if (count > 1.0)
        m_control.SetPosition(m_control.GetPosition() + event.GetDelta() / (count - 1.0));
    m_control.EndCapture();
    m_control.EnableFineMode(false);
}

void CSkinParamDropDownUserControl::OnKeyDown(const IKeyEvent& event)
{
    const int repeat = static_cast<int>(event.GetRepeatCount());
    // "+" and "-" raise and lower the value, the arrows move down and up the list.
    const int valueUp = m_control.IsReversed() ? -repeat : repeat;
    switch (event.GetKey()) {
    case IKeyEvent::kKeyUp:
    case IKeyEvent::kKeyLeft:
        Step(-repeat);
        break;
    case IKeyEvent::kKeyDown:
    case IKeyEvent::kKeyRight:
        Step(repeat);
        break;
    case IKeyEvent::kKeyCharacter:
        switch (event.GetCharacter()) {
        // A character's release is its key's, which the widget is not given: the step is a gesture
        // of its own.
        case '+':
            Step(valueUp);
            m_control.EndCapture();
            break;
        case '-':
            Step(-valueUp);
            m_control.EndCapture();
            break;
        case 'd':
        case 'D':
            m_control.BeginCapture();
            m_control.ResetToDefault();
            m_control.EndCapture();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

// Only the keys the control wants come here, Return included; none of them leaves a gesture open.
void CSkinParamDropDownUserControl::OnKeyUp(const IKeyEvent& event)
{
    m_control.EndCapture();
    CKeyboardTarget::OnKeyUp(event);
}

bool CSkinParamDropDownUserControl::WantsKey(const IKeyEvent& event)
{
    switch (event.GetKey()) {
    case IKeyEvent::kKeyUp:
    case IKeyEvent::kKeyDown:
    case IKeyEvent::kKeyLeft:
    case IKeyEvent::kKeyRight:
        return true;
    case IKeyEvent::kKeyCharacter:
        switch (event.GetCharacter()) {
        case '+':
        case '-':
        case 'd':
        case 'D':
            return true;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CKeyboardTarget::WantsKey(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
