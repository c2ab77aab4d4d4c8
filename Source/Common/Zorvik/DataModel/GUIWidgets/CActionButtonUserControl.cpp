/*
 * Turns clicks and the Return key into runs of an action and shows the button pushed meanwhile.
 * Mouse and keyboard share one widget state, and every run goes through Run, which wraps it in the
 * action control's gesture. As a run may delete this object, its answer travels back through
 * SetPushed, Press and Release to the handlers that still have work to do.
 */
#include "Zorvik/DataModel/GUIWidgets/CActionButtonUserControl.h"

#include "Zorvik/DataModel/Controls/CActionControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/GUI/IWidgetBase.h"

namespace Zorvik::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::IWidgetBase& widget, CPushableWidgetState& state,
                                                   Controls::CActionControl& control)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_widget(widget), m_state(state), m_control(control)
{
}

bool CActionButtonUserControl::IsShownPushed() const
{
    return m_state.GetValue() == PushableWidget::kPushed;
}

bool CActionButtonUserControl::Run()
{
    // A local weak pointer, because m_alive itself cannot be read once the control is gone.
    const std::weak_ptr<bool> alive = m_alive;
    m_control.BeginCapture();
    if (Objects::IConstAction* action = m_control.GetAction())
        action->Execute();
    // The gesture is left unended then: reaching m_control would already touch the deleted object.
    if (alive.expired())
        return false;
    m_control.EndCapture();
    return true;
}

bool CActionButtonUserControl::SetPushed(bool pushed, bool commit)
{
    // A release that finds the button up runs nothing, such as one that comes after the pointer
    // left.
    if (pushed == IsShownPushed())
        return true;
    m_state.SetPushed(pushed);
    if (!pushed && commit && !m_executeOnMouseDown)
        return Run();
    return true;
}

bool CActionButtonUserControl::Press()
{
    if (!IsShownPushed())
        m_state.SetPushed(true);
    return !m_executeOnMouseDown || Run();
}

bool CActionButtonUserControl::Release()
{
    if (!SetPushed(false, m_widget.IsMouseOver()))
        return false;
    // Otherwise a button held, left and released outside would be pushed again by the next enter.
    m_pushedWhenLeft = false;
    return true;
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (!IsShownPushed())
        m_state.SetPushed(true);
    CMouseTarget::OnLeftButtonDown(event);
    // The run comes last and its answer is not needed, since nothing of the control is touched
    // afterwards.
    if (m_executeOnMouseDown)
        Run();
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (Release())
        CMouseTarget::OnLeftButtonUp(event);
}

// The second click of a double click comes as this event and a release: it runs too.
void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // When the run in Press deleted the control, the short circuit keeps Release from being called
    // on it.
    if (Press() && Release())
        CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    if (m_pushedWhenLeft != IsShownPushed())
        m_state.SetPushed(m_pushedWhenLeft);
    CMouseTarget::OnMouseEnter(event);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Taken before the button goes up. The state is then set directly, not through this class's
    // SetPushed, so leaving runs no action.
    m_pushedWhenLeft = IsShownPushed();
    if (m_pushedWhenLeft)
        m_state.SetPushed(false);
    CMouseTarget::OnMouseLeave(event);
}

// With execute on mouse down, Return runs the action on its press as the mouse does, once per
// press: auto-repeated presses find the button pushed already. A disabled button never shows
// pushed, so its key runs nothing.
void CActionButtonUserControl::OnKeyDown(const IKeyEvent& event)
{
    if (event.GetKey() == IKeyEvent::kKeyReturn && !IsShownPushed()) {
        m_state.SetPushed(true);
        if (m_executeOnMouseDown && IsShownPushed() && !Run())
            return;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const IKeyEvent& event)
{
    // Unlike a mouse release, the key's release commits wherever the pointer is.
    if (event.GetKey() == IKeyEvent::kKeyReturn && !SetPushed(false, true))
        return;
    CKeyboardTarget::OnKeyUp(event);
}

bool CActionButtonUserControl::WantsKey(const IKeyEvent& event)
{
    return event.GetKey() == IKeyEvent::kKeyReturn || CKeyboardTarget::WantsKey(event);
}

} // namespace Zorvik::DataModel::GUIWidgets
