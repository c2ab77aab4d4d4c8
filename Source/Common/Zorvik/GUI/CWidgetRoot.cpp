/*
 * Carries out the window side of a widget: position, size, visibility, stacking, focus and cursor.
 * Many methods branch on m_window: with a window they act on it through the Win32 helpers, without
 * one they work on the stored members. Positions are kept relative to the host light widget, so
 * GetHostOffset is added on the way to the window and taken off on the way back.
 */
#include "Zorvik/GUI/CWidgetRoot.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CWidgetIterator.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WindowRootPlumbing.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Win32/WindowState.h"

namespace Zorvik::GUI {

CWidgetRoot::CWidgetRoot() = default;

CWidgetRoot::~CWidgetRoot()
{
    // Raised before anything is torn down, so listeners still find the widget's members in place.
    // The window handle is only forgotten afterwards, not destroyed.
    m_deletedEvent.Notify();
    m_window = nullptr;
    delete m_cursor;
}

Core::C2DPoint CWidgetRoot::GetHostOffset() const
{
    // Read anew at each call, so a host that has moved is taken into account.
    return m_hostLightWidget != nullptr ? m_hostLightWidget->GetAbsolutePosition() : Core::C2DPoint();
}

Platform::HWND CWidgetRoot::GetTopLevelWindow() const
{
    return Win32::GetTopLevelWindow(m_window);
}

void CWidgetRoot::Show(bool show)
{
    ChangeRootFlag(m_shown, show, m_window, &Win32::ShowSystemWindow, m_visibilityChangedEvent);
}

bool CWidgetRoot::IsVisible() const
{
    return Win32::IsVisibleWindow(m_window);
}

bool CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
    // False tells the caller that the widget is already there and nothing was moved.
    if (position == GetPosition())
        return false;
    if (m_window == nullptr) {
        m_position = position;
        return true;
    }
    const Core::C2DPoint host = GetHostOffset();
    // With the host at (100, 50), position (10, 20) puts the window at (110, 70) in its parent.
    return Win32::MoveChildTo(m_window, Core::C2DPoint(position.x + host.x, position.y + host.y));
}

void CWidgetRoot::Move(const Core::C2DVector& offset)
{
    // A relative move needs no host offset, since the offset would cancel out.
    if (m_window != nullptr)
        Win32::MoveChildBy(m_window, offset);
    else
        m_position += offset;
}

Core::C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_window != nullptr) {
        const Core::C2DPoint inParent = Win32::GetPositionInParent(m_window);
        const Core::C2DPoint host = GetHostOffset();
        // The stored position is refreshed at each read, so the last one read is still there once
        // the window is gone.
        m_position = Core::C2DPoint(inParent.x - host.x, inParent.y - host.y);
    }
    return m_position;
}

void CWidgetRoot::BringToFront()
{
    Win32::BringToTop(m_window);
}

void CWidgetRoot::SetFocus(bool focus)
{
    Win32::SetFocusTo(m_window, focus);
}

bool CWidgetRoot::HasFocus() const
{
    return Win32::HasFocus(m_window);
}

void CWidgetRoot::SetOpacity(float opacity)
{
    ChangeRootOpacity(m_opacity, opacity, [this] { Invalidate(); }, m_opacityChangedEvent);
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point)
{
    return Win32::HitTest(m_window, point);
}

void CWidgetRoot::Invalidate()
{
    if (m_window != nullptr)
        Invalidate(GetClientRect());
}

void CWidgetRoot::SetCursor(const CCursor* cursor)
{
    delete m_cursor;
    // The widget owns a clone, so the caller keeps its own cursor; null leaves the widget without
    // one.
    m_cursor = cursor != nullptr ? cursor->Clone() : nullptr;
}

Core::C2DPoint CWidgetRoot::GetAbsolutePosition() const
{
    // Adds back the offset that GetPosition took off, which for a live window gives its place in
    // the parent window.
    const Core::C2DPoint position = GetPosition();
    const Core::C2DPoint host = GetHostOffset();
    return Core::C2DPoint(position.x + host.x, position.y + host.y);
}

void CWidgetRoot::DestroySystemObject()
{
    Win32::DestroySystemWindow(m_window);
    // Cleared so that the getters return to the stored values and IsCreated answers false.
    m_window = nullptr;
}

Core::C2DSize CWidgetRoot::GetClientSize() const
{
    return m_window != nullptr ? Win32::GetClientSize(m_window) : m_size;
}

Core::C2DRectangle CWidgetRoot::GetClientRect() const
{
    if (m_window != nullptr)
        return Win32::GetWidgetClientRect(m_window);
    return Core::C2DRectangle(Core::C2DPoint(), GetClientSize());
}

void CWidgetRoot::SendSystemMessage(INativeEvent& event)
{
    if (m_window != nullptr)
        Win32::SendSystemMessage(m_window, event);
}

IWidget* CWidgetRoot::GetParent() const
{
    Platform::HWND parent = GetParentWindow(m_window);
    return parent != nullptr ? GetWidgetOfWindow(parent) : nullptr;
}

void CWidgetRoot::SetParent(IWidget& parent)
{
    // Without a window the call has no effect: the parent is not remembered for later.
    if (m_window != nullptr)
        Win32::SetParentIfChild(m_window, parent.GetSystemObject());
}

Containers::IIterator<IWidget>* CWidgetRoot::CreateChildrenIterator(bool adopt)
{
    return new CWidgetIterator(*this, adopt);
}

void CWidgetRoot::PlaceAbove(IWidget& sibling)
{
    Win32::PlaceAbove(m_window, sibling.GetSystemObject());
}

void CWidgetRoot::SendToBack()
{
    Win32::SendToBack(m_window);
}

void CWidgetRoot::PlaceBelow(IWidget& sibling)
{
    Win32::PlaceBelow(m_window, sibling.GetSystemObject());
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    return Win32::GetScreenPosition(m_window);
}

void CWidgetRoot::Enable(bool enable)
{
    ChangeRootFlag(m_enabled, enable, m_window, &Win32::EnableSystemWindow, m_enableChangedEvent);
}

Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_window != nullptr)
        m_size = Win32::GetSystemWindowSize(m_window);
    return m_size;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
    // Stored first, for the time without a window. A live window is resized only if its size
    // differs, which avoids needless size messages.
    m_size = size;
    if (m_window != nullptr && Win32::GetSystemWindowSize(m_window) != size)
        Win32::SetWindowSize(m_window, size);
}

} // namespace Zorvik::GUI
