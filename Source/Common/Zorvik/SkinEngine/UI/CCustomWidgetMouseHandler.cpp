/*
 * Gives the custom widget's mouse handler the first chance at each event and falls back to the
 * base class, which passes it to the next target. Every override goes through Offer with the
 * handler operation of the same name, and a false answer triggers the fallback. No event is
 * remembered, so the answer to one does not affect the next.
 */
#include "Zorvik/SkinEngine/UI/CCustomWidgetMouseHandler.h"

#include "Zorvik/SkinEngine/UI/ICustomWidget.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetMouseHandler.h"

namespace Zorvik::AppEngine {

// TEvent is deduced from both the operation and the event, so the two must agree on the event
// type. The template can live in this source because it is private and used only here.
template <class TEvent>
bool CCustomWidgetMouseHandler::Offer(bool (ICustomWidgetMouseHandler::*operation)(const TEvent&),
                                      const TEvent& event) const
{
    ICustomWidgetMouseHandler* handler = m_widget != nullptr ? m_widget->GetMouseHandler() : nullptr;
    // No widget, no handler and a handler that declines all give false, so the callers need just
    // one test.
    return handler != nullptr && (handler->*operation)(event);
}

using H = ICustomWidgetMouseHandler;

void CCustomWidgetMouseHandler::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnLeftButtonDown, event))
        CMouseTarget::OnLeftButtonDown(event);
}

void CCustomWidgetMouseHandler::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnLeftButtonUp, event))
        CMouseTarget::OnLeftButtonUp(event);
}

// Clicks are offered apart from the button events: a widget that took the button down but declines
// the click lets the click go on.
void CCustomWidgetMouseHandler::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnLeftClick, event))
        CMouseTarget::OnLeftClick(event);
}

void CCustomWidgetMouseHandler::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnLeftDoubleClick, event))
        CMouseTarget::OnLeftDoubleClick(event);
}

void CCustomWidgetMouseHandler::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnRightButtonDown, event))
        CMouseTarget::OnRightButtonDown(event);
}

void CCustomWidgetMouseHandler::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnRightButtonUp, event))
        CMouseTarget::OnRightButtonUp(event);
}

void CCustomWidgetMouseHandler::OnRightClick(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnRightClick, event))
        CMouseTarget::OnRightClick(event);
}

void CCustomWidgetMouseHandler::OnRightDoubleClick(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnRightDoubleClick, event))
        CMouseTarget::OnRightDoubleClick(event);
}

void CCustomWidgetMouseHandler::OnMouseEnter(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnMouseEnter, event))
        CMouseTarget::OnMouseEnter(event);
}

void CCustomWidgetMouseHandler::OnMouseMove(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnMouseMove, event))
        CMouseTarget::OnMouseMove(event);
}

void CCustomWidgetMouseHandler::OnMouseHover(const GUI::IMouseEvent& event)
{
    if (!Offer(&H::OnMouseHover, event))
        CMouseTarget::OnMouseHover(event);
}

// This operation takes a plain IEvent, so Offer is instantiated for that type here.
void CCustomWidgetMouseHandler::OnMouseLeave(const GUI::IEvent& event)
{
    if (!Offer(&H::OnMouseLeave, event))
        CMouseTarget::OnMouseLeave(event);
}

// The || stops at a widget that took the drag; otherwise the answer is the base class's.
bool CCustomWidgetMouseHandler::OnMouseDrag(const GUI::IMouseEvent& event)
{
    return Offer(&H::OnMouseDrag, event) || CMouseTarget::OnMouseDrag(event);
}

void CCustomWidgetMouseHandler::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    if (!Offer(&H::OnMouseWheel, event))
        CMouseTarget::OnMouseWheel(event);
}

} // namespace Zorvik::AppEngine
