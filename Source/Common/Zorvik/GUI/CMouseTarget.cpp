/*
 * Forwards a mouse notification to the same method of the next target, passing the event by
 * reference unchanged. Where the next target is itself a CMouseTarget, the call travels down the
 * chain until an override stops it or a target has no successor. Nothing is recorded between
 * calls, so no order among them is assumed here.
 */
#include "Zorvik/GUI/CMouseTarget.h"

namespace Zorvik::GUI {

void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnMouseMove(event);
}

void CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    if (m_next != nullptr)
        m_next->OnMouseHover(event);
}

// Takes a plain IEvent, unlike the other pointer notifications, so an override must use that type
// and has no mouse data to read.
void CMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (m_next != nullptr)
        m_next->OnMouseLeave(event);
}

bool CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    // The null test comes first, so the end of a chain answers false; otherwise the next target's
    // answer is returned as it is.
    return m_next != nullptr && m_next->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (m_next != nullptr)
        m_next->OnMouseWheel(event);
}

} // namespace Zorvik::GUI
