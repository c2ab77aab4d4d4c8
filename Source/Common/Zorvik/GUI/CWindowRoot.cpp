/*
 * Carries window requests to the native window in m_window or, while that is null, to stored
 * members. Position, size and title live in both places: their setters write the member first, and
 * their getters copy the live value back over it once a window exists. Changes to the shown and
 * enabled flags and to the opacity go through shared helpers, which are handed the member, the new
 * value and the matching event.
 */
#include "Zorvik/GUI/CWindowRoot.h"

#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WindowRootPlumbing.h"

#include "Platform/Win32/WindowState.h"

namespace Zorvik::GUI {

CWindowRoot::CWindowRoot() : m_fitToContentCommand(this, &CWindowRoot::FitToContent) {}

CWindowRoot::~CWindowRoot()
{
    // Notified before the handle is cleared, so a listener that calls GetSystemObject still gets
    // it.
    m_deletedEvent.Notify();
    m_window = nullptr;
}

// The answer is the window's owner, which CenterWindow and PlaceBesideOwner use as their
// reference.
Platform::HWND CWindowRoot::GetTopLevelWindow() const
{
    return Win32::GetOwnerWindow(m_window);
}

void CWindowRoot::Show(bool show)
{
    ChangeRootFlag(m_shown, show, m_window, &Win32::ShowSystemWindow, m_visibilityChangedEvent);
}

bool CWindowRoot::IsVisible() const
{
    return Win32::IsVisibleWindow(m_window);
}

// The point is stored even without a window, but only a window that moves answers true.
bool CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
    m_position = position;
    // GetPosition overwrites m_position with the live position, so the request is compared with
    // where the window stands, not with the value stored one line earlier.
    if (m_window == nullptr || position == GetPosition())
        return false;
    return Win32::MoveTopLevelTo(m_window, position);
}

void CWindowRoot::Move(const Core::C2DVector& offset)
{
    // With a window only the native position changes here; m_position catches up at the next
    // GetPosition.
    if (m_window != nullptr)
        Win32::MoveTopLevelBy(m_window, offset);
    else
        m_position += offset;
}

Core::C2DPoint CWindowRoot::GetPosition() const
{
    if (m_window != nullptr)
        m_position = GetWindowPosition(m_window);
    return m_position;
}

void CWindowRoot::BringToFront()
{
    Win32::BringToTop(m_window);
}

bool CWindowRoot::IsTransparent() const
{
    return Win32::IsLayeredWindow(m_window);
}

void CWindowRoot::SetFocus(bool focus)
{
    Win32::SetFocusTo(m_window, focus);
}

bool CWindowRoot::HasFocus() const
{
    return Win32::HasFocus(m_window);
}

void CWindowRoot::SetOpacity(float opacity)
{
    // Reads m_opacity when it runs, not the opacity argument, so the member must hold the new
    // value by then.
    auto show = [this] {
        if (m_window != nullptr)
            Win32::SetLayeredAlpha(m_window, m_opacity);
    };
    ChangeRootOpacity(m_opacity, opacity, show, m_opacityChangedEvent);
}

void CWindowRoot::DestroySystemObject()
{
    Win32::DestroySystemWindow(m_window);
}

Core::C2DSize CWindowRoot::GetClientSize() const
{
    return m_window != nullptr ? Win32::GetClientSize(m_window) : Core::C2DSize();
}

Core::C2DRectangle CWindowRoot::GetClientRect() const
{
    return Win32::GetWindowClientRect(m_window);
}

void CWindowRoot::SendSystemMessage(INativeEvent& event)
{
    if (m_window != nullptr)
        Win32::SendSystemMessage(m_window, event);
}

void CWindowRoot::MakeTopMost()
{
    Win32::MakeTopMost(m_window);
}

void CWindowRoot::SetTitle(const char* title)
{
    m_title = title;
    Win32::SetWindowTextString(m_window, title);
}

const char* CWindowRoot::GetTitle()
{
    // The live text replaces the stored one. The result belongs to m_title, so a caller that keeps
    // it past the next title call needs a copy.
    if (m_window != nullptr)
        Win32::GetWindowTextString(m_window, m_title);
    return m_title.GetString();
}

void CWindowRoot::Enable(bool enable)
{
    ChangeRootFlag(m_enabled, enable, m_window, &Win32::EnableSystemWindow, m_enableChangedEvent);
}

Core::C2DSize CWindowRoot::GetSize() const
{
    if (m_window == nullptr)
        return Core::C2DSize();
    m_size = GetWindowOuterSize(m_window);
    return m_size;
}

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
    m_size = size;
    // A window that already has this outer size is not resized again.
    if (m_window != nullptr && GetWindowOuterSize(m_window) != size)
        Win32::SetOuterSize(m_window, size);
}

bool CWindowRoot::FitToContent()
{
    IWidget* content = m_content.Get();
    if (content == nullptr)
        return false;
    Win32::SetWindowSize(m_window, content->GetSize());
    return true;
}

} // namespace Zorvik::GUI
