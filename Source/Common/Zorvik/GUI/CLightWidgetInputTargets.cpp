#include "Zorvik/GUI/CLightWidgetInputTargets.h"

#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

namespace Zorvik::GUI {

void CLightWidget::CLightMouseTarget::Received(const IEvent& event)
{
    m_widget.m_eventReceived.Notify(event);
}

void CLightWidget::CLightMouseTarget::SetMouseOver(bool mouseOver)
{
    m_mouseOver = mouseOver;
    m_widget.UpdateState();
}

void CLightWidget::CLightMouseTarget::PrepareButtonDown(const IMouseEvent& event)
{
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
    m_widget.GetMouseHandler()->OnLeftButtonUp(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    m_widget.GetMouseHandler()->OnRightButtonUp(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    m_widget.GetMouseHandler()->OnLeftClick(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    m_widget.GetMouseHandler()->OnRightClick(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    m_widget.GetMouseHandler()->OnLeftDoubleClick(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    m_widget.GetMouseHandler()->OnRightDoubleClick(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    SetMouseOver(true);
    Received(event);
    m_widget.m_mouseOverChanged.Notify();
    if (m_autoFocus && IsInActiveHostWindow())
        m_widget.SetFocus(true);
    m_widget.GetMouseHandler()->OnMouseEnter(event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    m_widget.GetMouseHandler()->OnMouseMove(event);
    Received(event);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    SetMouseOver(true);
    m_widget.GetMouseHandler()->OnMouseHover(event);
    Received(event);
    m_widget.m_mouseHover.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    SetMouseOver(false);
    m_widget.GetMouseHandler()->OnMouseLeave(event);
    Received(event);
    m_widget.m_mouseOverChanged.Notify();
}

bool CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    const bool consumed = m_widget.GetMouseHandler()->OnMouseDrag(event);
    Received(event);
    return consumed;
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_widget.GetMouseHandler()->OnMouseWheel(event);
    Received(event);
}

// Automatic focus never takes the keyboard away from another window.
bool CLightWidget::CLightMouseTarget::IsInActiveHostWindow() const
{
    IWidget* adapter = m_widget.GetAdapter();
    return adapter != nullptr && IsInActiveWindow(*adapter);
}

void CLightWidget::CLightKeyboardTarget::Received(const IEvent& event)
{
    m_widget.m_eventReceived.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    m_widget.GetKeyboardHandler()->OnKeyDown(event);
    Received(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    m_widget.GetKeyboardHandler()->OnKeyUp(event);
    Received(event);
}

void CLightWidget::CLightKeyboardTarget::OnHotKey(const IHotKeyEvent& event)
{
    m_widget.GetKeyboardHandler()->OnHotKey(event);
    Received(event);
}

bool CLightWidget::CLightKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    const bool wanted = m_widget.GetKeyboardHandler()->WantsKey(event);
    Received(event);
    return wanted;
}

// The input manager has recorded the new holder before it calls these, so the state already
// reflects the focus.
void CLightWidget::CLightKeyboardTarget::OnSetFocus(const IEvent& event)
{
    m_widget.UpdateState();
    m_widget.GetKeyboardHandler()->OnSetFocus(event);
    Received(event);
    m_widget.m_focusChanged.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnKillFocus(const IEvent& event)
{
    m_widget.UpdateState();
    m_widget.GetKeyboardHandler()->OnKillFocus(event);
    Received(event);
    m_widget.m_focusChanged.Notify();
}

} // namespace Zorvik::GUI
