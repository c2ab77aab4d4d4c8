/*
 * Steps a parameter through its positions by clicks or push keys, or resets it to its default. A
 * press opens the parameter's gesture and shows the button pushed; the release writes the next
 * position, ends the gesture and lets the button go up. The pushed state, shared by mouse and
 * keys, also tells whether a step gesture is open, so leaving with the button held ends the
 * gesture and coming back opens another.
 */
#include "Zorvik/DataModel/GUIWidgets/CButtonUserControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/ControlKeys.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/ParamItems.h"
#include "Zorvik/GUI/IWidgetBase.h"

namespace Zorvik::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                       GUI::IWidgetBase& widget, CPushableWidgetState& state,
                                       Controls::IParamControl& control)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_widget(widget), m_state(state), m_control(control)
{
}

bool CButtonUserControl::IsShownPushed() const
{
    return m_state.GetValue() == PushableWidget::kPushed;
}

void CButtonUserControl::SetPushed(bool pushed, bool commit)
{
    // Keeps begin and end paired: a release after the pointer left finds the button up and does
    // not end the gesture a second time.
    if (pushed == IsShownPushed())
        return;
    if (pushed) {
        m_control.BeginCapture();
    } else {
        // The step is written before the gesture ends, so the change falls inside it.
        if (commit)
            Step();
        m_control.EndCapture();
    }
    m_state.SetPushed(pushed);
}

// The next of n positions, in single precision; under two positions a click changes nothing.
void CButtonUserControl::Step()
{
    // The fraction is cut off: 3.9 visible positions count as 3.
    const int count = static_cast<int>(m_control.GetVisiblePositionsCount());
    if (count <= 1)
        return;
    const int last = count - 1;
    const int index = ParamItems::ItemOfPosition(m_control.GetPosition(), count);
    // With 4 positions last is 3: index 1 writes 2/3, index 2 writes 1, and index 3 goes back to 0
    // with m_loop or stays where it is.
    if (index < last)
        m_control.SetPosition(static_cast<float>(index + 1) / static_cast<float>(last));
    else if (m_loop)
        m_control.SetPosition(0.0);
}

void CButtonUserControl::Reset()
{
    m_control.BeginCapture();
    m_control.ResetToDefault();
    m_control.EndCapture();
}

void CButtonUserControl::PressLeft(const GUI::IMouseEvent& event)
{
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    if (event.IsModifierDown(static_cast<GUI::EModifierKey>(m_resetModifier))) {
        Reset();
        // The button was not pushed by this press, so if it was up, the release finds nothing to
        // let go and no step overwrites the default.
        return;
    }
    if (!IsShownPushed()) {
        m_control.BeginCapture();
        m_state.SetPushed(true);
    }
}

void CButtonUserControl::ReleaseLeft(const GUI::IMouseEvent& event)
{
    // Set again because the step is made on the release: fine mode multiplies a discrete positions
    // count, so shift may change which position comes next.
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Released away from the widget, a button still shown pushed ends its gesture without a step.
    SetPushed(false, m_widget.IsMouseOver());
    m_pushedWhenLeft = false;
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    PressLeft(event);
    CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    ReleaseLeft(event);
    CMouseTarget::OnLeftButtonUp(event);
}

// The second click of a double click comes as this event and a release: it steps too.
void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    PressLeft(event);
    // The release is done here at once; the release event that follows finds the button up and
    // does not step again.
    ReleaseLeft(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

// The right press and release make one reset gesture.
void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_control.BeginCapture();
    m_control.ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_control.EndCapture();
    CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // With the button still held this opens a new gesture, as leaving ended the earlier one.
    // Without commit, entering never steps the parameter.
    SetPushed(m_pushedWhenLeft, false);
    CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Remembered before the button goes up, for the next enter. The gesture ends here without a
    // step, so the parameter keeps its value.
    m_pushedWhenLeft = IsShownPushed();
    if (m_pushedWhenLeft) {
        m_control.EndCapture();
        m_state.SetPushed(false);
    }
    CMouseTarget::OnMouseLeave(event);
}

// Auto-repeated presses find the button pushed already: a held key steps once, on release.
void CButtonUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (ControlKeys::IsPushKey(event))
        SetPushed(true, true);
    else if (event.GetKey() == IKeyEvent::kKeyCharacter && (event.GetCharacter() == 'd' || event.GetCharacter() == 'D'))
        Reset();
    CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const IKeyEvent& event)
{
    // A key release steps wherever the pointer is; only the mouse has to be over the widget.
    if (ControlKeys::IsPushKey(event))
        SetPushed(false, true);
    CKeyboardTarget::OnKeyUp(event);
}

bool CButtonUserControl::WantsKey(const IKeyEvent& event)
{
    if (ControlKeys::IsPushKey(event) || (event.GetKey() == IKeyEvent::kKeyCharacter && event.GetCharacter() == 'd'))
        return true;
    return CKeyboardTarget::WantsKey(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
