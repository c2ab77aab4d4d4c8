/*
 * Passes mouse and keyboard events on to a light widget's handler and listeners, keeping its
 * mouse-over flag and state current on the way. Releases, clicks, moves and keys reach the handler
 * first and the listeners after it, while presses and the entering pointer reach the listeners
 * first. Mouse events then climb to the listeners of the widget's ancestors; keyboard events stay
 * with the widget. Both targets hold a bare reference to the widget, and a false answer from
 * Outlives means that this reference has died and the method has to return at once.
 */
#include "Zorvik/GUI/CLightWidgetInputTargets.h"

#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

namespace Zorvik::GUI {

namespace {

// Runs one of the widget's handlers and answers whether the widget outlived it: a handler may
// delete its own widget, and then nothing of it may be touched.
template <class THandler>
bool Outlives(const std::shared_ptr<bool>& alive, THandler&& handler)
{
    // The alive reference points into the widget itself, so it is read before the handler runs;
    // afterwards just this weak copy on the stack may be asked.
    const std::weak_ptr<bool> watch = alive;
    handler();
    return !watch.expired();
}

} // namespace

void CLightWidget::CLightMouseTarget::Received(const IEvent& event)
{
    // The widget's own listeners come first. The walk to the ancestors starts from the widget's
    // parent pointer, which can't be read once a listener has deleted the widget.
    if (Outlives(m_widget.m_alive, [&] { m_widget.m_eventReceived.Notify(event); }))
        m_widget.NotifyAncestorsOfMouseEvent(event);
}

void CLightWidget::CLightMouseTarget::SetMouseOver(bool mouseOver)
{
    // The flag is stored before UpdateState, so that the state is worked out with the new value in
    // place.
    m_mouseOver = mouseOver;
    m_widget.UpdateState();
}

void CLightWidget::CLightMouseTarget::PrepareButtonDown(const IMouseEvent& event)
{
    // A press counts as proof that the pointer is over the widget, even when no enter event came
    // before it.
    SetMouseOver(true);
    Received(event);
    m_widget.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    PrepareButtonDown(event);
    m_widget.GetMouseHandler()->OnLeftButtonDown(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    PrepareButtonDown(event);
    m_widget.GetMouseHandler()->OnRightButtonDown(event);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    // When the handler deletes the widget, neither its listeners nor its ancestors hear of this
    // release: the way to both leads through the widget.
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnLeftButtonUp(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnRightButtonUp(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnLeftClick(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnRightClick(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnLeftDoubleClick(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnRightDoubleClick(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    SetMouseOver(true);
    Received(event);
    m_widget.m_mouseOverChanged.Notify();
    // Entering moves the focus just for widgets that asked for it through SetAutoFocus, which is
    // off by default; a press moves it without asking either condition.
    if (m_autoFocus && IsInActiveHostWindow())
        m_widget.SetFocus(true);
    m_widget.GetMouseHandler()->OnMouseEnter(event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnMouseMove(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    // Hovering sets the flag again, so it is right even if the enter event was missed.
    SetMouseOver(true);
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnMouseHover(event); }))
        return;
    Received(event);
    m_widget.m_mouseHover.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    // Cleared before the handler runs, so a handler that asks IsMouseOver already gets false.
    SetMouseOver(false);
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnMouseLeave(event); }))
        return;
    Received(event);
    m_widget.m_mouseOverChanged.Notify();
}

bool CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    // The answer is kept while the event is announced; listeners hear of the drag whether or not
    // the handler consumed it.
    const bool consumed = m_widget.GetMouseHandler()->OnMouseDrag(event);
    Received(event);
    return consumed;
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetMouseHandler()->OnMouseWheel(event); }))
        return;
    Received(event);
}

// A listener may delete the widget it listens to, and with it the widgets inside: the walk only
// goes on from a widget that outlived its listeners.
void CLightWidget::NotifyAncestorsOfMouseEvent(const IEvent& event)
{
    for (ILightWidget* parent = m_parent; parent != nullptr; parent = parent->GetParent()) {
        auto* light = dynamic_cast<CLightWidget*>(parent);
        // An ancestor of another kind has no such event and is passed over, but the walk goes on
        // through its parent.
        if (light != nullptr && !Outlives(light->m_alive, [&] { light->m_innerMouseEventReceived.Notify(event); }))
            return;
    }
}

// Automatic focus never takes the keyboard away from another window.
bool CLightWidget::CLightMouseTarget::IsInActiveHostWindow() const
{
    IWidget* adapter = m_widget.GetAdapter();
    // A widget without an adapter has no host window to ask, so it gets no automatic focus.
    return adapter != nullptr && IsInActiveWindow(*adapter);
}

void CLightWidget::CLightKeyboardTarget::Received(const IEvent& event)
{
    // Unlike the mouse target, this tells the widget's own listeners and no ancestor.
    m_widget.m_eventReceived.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetKeyboardHandler()->OnKeyDown(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetKeyboardHandler()->OnKeyUp(event); }))
        return;
    Received(event);
}

void CLightWidget::CLightKeyboardTarget::OnHotKey(const IHotKeyEvent& event)
{
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetKeyboardHandler()->OnHotKey(event); }))
        return;
    Received(event);
}

bool CLightWidget::CLightKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    // Being asked about a key is itself announced as an event. The answer is fixed before that, so
    // listeners can't change it.
    const bool wanted = m_widget.GetKeyboardHandler()->WantsKey(event);
    Received(event);
    return wanted;
}

// The input manager has recorded the new holder before it calls these, so the state already
// reflects the focus.
void CLightWidget::CLightKeyboardTarget::OnSetFocus(const IEvent& event)
{
    m_widget.UpdateState();
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetKeyboardHandler()->OnSetFocus(event); }))
        return;
    Received(event);
    m_widget.m_focusChanged.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnKillFocus(const IEvent& event)
{
    m_widget.UpdateState();
    if (!Outlives(m_widget.m_alive, [&] { m_widget.GetKeyboardHandler()->OnKillFocus(event); }))
        return;
    Received(event);
    // One event serves both gaining and losing the focus, so a listener has to look up which of
    // the two happened.
    m_widget.m_focusChanged.Notify();
}

} // namespace Zorvik::GUI
