/*
 * Small helpers over window handles that hide the difference between child and top-level windows.
 * Children are handled by their outer rectangle in the parent's client coordinates, top-level
 * windows by screen position and client size. The static helpers at the top read rectangles,
 * change style words and reorder windows for the public functions. Most functions pass the handle
 * straight to the system, so a null handle is accepted just where a function tests for it.
 */
#include "Zorvik/GUI/Win32Utilities.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cstdint>
#include <string>

namespace Zorvik::GUI::Win32 {

namespace {

// With SWP_NOMOVE and SWP_NOSIZE the zeros passed as position and size are ignored; sizeFlags
// likewise ignores the position and the insert-after handle.
constexpr Platform::UINT placeFlags = Platform::SWP_NOOWNERZORDER | Platform::SWP_NOACTIVATE
    | Platform::SWP_NOMOVE | Platform::SWP_NOSIZE;
constexpr Platform::UINT sizeFlags = Platform::SWP_NOOWNERZORDER | Platform::SWP_NOACTIVATE
    | Platform::SWP_NOZORDER | Platform::SWP_NOMOVE;

Platform::RECT WindowRect(HWND hwnd)
{
    Platform::RECT rect;
    Platform::GetWindowRect(hwnd, &rect);
    return rect;
}

Core::C2DSize OuterSize(HWND hwnd)
{
    const Platform::RECT rect = WindowRect(hwnd);
    return Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top);
}

void SetStyleWord(HWND hwnd, int index, Platform::DWORD bits, bool on)
{
    // The word is read first and written back whole, so bits outside the mask keep their values.
    auto style = static_cast<Platform::DWORD>(Platform::GetWindowLong(hwnd, index));
    style = on ? (style | bits) : (style & ~bits);
    Platform::SetWindowLong(hwnd, index, static_cast<Platform::LONG>(style));
}

void PlaceAfter(HWND hwnd, HWND after)
{
    Platform::SetWindowPos(hwnd, after, 0, 0, 0, 0, placeFlags);
}

} // namespace

bool IsChildWindow(HWND hwnd)
{
    return HasStyleBits(hwnd, Platform::WS_CHILD);
}

bool IsTabStopWindow(HWND hwnd)
{
    return HasStyleBits(hwnd, Platform::WS_TABSTOP);
}

// True when at least one of the given bits is set, not necessarily all of them.
bool HasStyleBits(HWND hwnd, Platform::DWORD bits)
{
    return (static_cast<Platform::DWORD>(Platform::GetWindowLong(hwnd, Platform::GWL_STYLE)) & bits) != 0;
}

void SetStyleBits(HWND hwnd, Platform::DWORD bits, bool on)
{
    SetStyleWord(hwnd, Platform::GWL_STYLE, bits, on);
}

void SetExStyleBits(HWND hwnd, Platform::DWORD bits, bool on)
{
    SetStyleWord(hwnd, Platform::GWL_EXSTYLE, bits, on);
}

bool IsLayeredWindow(HWND hwnd)
{
    return (static_cast<Platform::DWORD>(Platform::GetWindowLong(hwnd, Platform::GWL_EXSTYLE))
            & Platform::WS_EX_LAYERED)
        != 0;
}

void SetLayeredAlpha(HWND hwnd, float opacity)
{
    // The fraction is cut off: 0.5 gives 127 and 1.0 gives 255. From 255 up the window is opaque
    // and needs no layering; a negative result is raised to 0 below.
    const int alpha = static_cast<int>(opacity * 255);
    if (alpha > 254) {
        SetExStyleBits(hwnd, Platform::WS_EX_LAYERED, false);
        return;
    }
    // The layered style must be on before the attributes are set, since the call fails on a window
    // without it.
    SetExStyleBits(hwnd, Platform::WS_EX_LAYERED, true);
    Platform::SetLayeredWindowAttributes(hwnd, 0, static_cast<Platform::BYTE>(alpha < 0 ? 0 : alpha),
                                         Platform::LWA_ALPHA);
}

void GetWindowTextString(HWND hwnd, Core::CCharString& text)
{
    const int length = Platform::GetWindowTextLength(hwnd);
    text.Reserve(length + 1);
    text = "";
    if (length <= 0)
        return;
    // One character more than the length, for the terminating zero that GetWindowText writes.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = Platform::GetWindowText(hwnd, buffer.data(), length + 1);
    // The reported length may exceed the real one, so the count actually copied is used.
    text.Append(buffer.c_str(), copied);
}

void SetWindowTextString(HWND hwnd, const char* text)
{
    if (hwnd != nullptr)
        Platform::SetWindowText(hwnd, text);
}

HWND GetTopLevelWindow(HWND hwnd)
{
    // The child test comes before each step up because GetParent returns the owner for a top-level
    // window, and the walk must not cross over to it.
    while (hwnd != nullptr && IsChildWindow(hwnd))
        hwnd = Platform::GetParent(hwnd);
    return hwnd;
}

HWND GetOwnerWindow(HWND hwnd)
{
    return Platform::GetWindow(hwnd, Platform::GW_OWNER);
}

void SetOwnerWindow(HWND hwnd, HWND owner)
{
    // On a top-level window this index sets the owner, despite its name; it does not make the
    // window a child.
    Platform::SetWindowLongPtr(hwnd, Platform::GWLP_HWNDPARENT, reinterpret_cast<Platform::LONG_PTR>(owner));
}

void SetParentIfChild(HWND hwnd, HWND parent)
{
    if (hwnd != nullptr && IsChildWindow(hwnd))
        Platform::SetParent(hwnd, parent);
}

Core::C2DPoint GetScreenPosition(HWND hwnd)
{
    const Platform::RECT rect = WindowRect(hwnd);
    return Core::C2DPoint(rect.left, rect.top);
}

// For a child this is the position in the parent's client area, the form MoveWindow expects; for
// another window it stays in screen coordinates.
Core::C2DPoint GetPositionInParent(HWND hwnd)
{
    const Platform::RECT rect = WindowRect(hwnd);
    Platform::POINT corner{rect.left, rect.top};
    if (HWND parent = Platform::GetParent(hwnd); parent != nullptr && IsChildWindow(hwnd))
        Platform::ScreenToClient(parent, &corner);
    return Core::C2DPoint(corner.x, corner.y);
}

// Measures from the parent's outer corner, so its frame and caption are included. With the parent
// at (100, 100), its client area starting at (108, 131) and the child at (118, 151), this gives
// (18, 51) where GetPositionInParent gives (10, 20).
Core::C2DPoint GetPositionInParentWindow(HWND hwnd)
{
    HWND parent = Platform::GetParent(hwnd);
    if (!IsChildWindow(hwnd) || parent == nullptr)
        return Core::C2DPoint();
    const Platform::RECT rect = WindowRect(hwnd);
    const Platform::RECT parentRect = WindowRect(parent);
    return Core::C2DPoint(rect.left - parentRect.left, rect.top - parentRect.top);
}

// Counterpart of SetWindowSize, which interprets the size the same way for both kinds of window.
Core::C2DSize GetSystemWindowSize(HWND hwnd)
{
    return IsChildWindow(hwnd) ? OuterSize(hwnd) : GetClientSize(hwnd);
}

Core::C2DSize GetClientSize(HWND hwnd)
{
    Platform::RECT client;
    if (!Platform::GetClientRect(hwnd, &client))
        return Core::C2DSize();
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    return Core::C2DSize(client.right, client.bottom);
}

Core::C2DRectangle GetWindowClientRect(HWND hwnd)
{
    if (hwnd == nullptr)
        return Core::C2DRectangle();
    Platform::POINT origin{0, 0};
    Platform::ClientToScreen(hwnd, &origin);
    const Platform::RECT rect = WindowRect(hwnd);
    // The origin is the thickness of the frame, and of the caption if there is one, at the left
    // and top.
    return Core::C2DRectangle(Core::C2DPoint(origin.x - rect.left, origin.y - rect.top), GetClientSize(hwnd));
}

Core::C2DRectangle GetWidgetClientRect(HWND hwnd)
{
    if (hwnd == nullptr)
        return Core::C2DRectangle();
    if (IsChildWindow(hwnd))
        return GetWindowClientRect(hwnd);
    // A top-level window is measured by its client area, so that area begins at zero.
    return Core::C2DRectangle(Core::C2DPoint(), GetClientSize(hwnd));
}

bool MoveChildTo(HWND hwnd, const Core::C2DPoint& position)
{
    if (!IsChildWindow(hwnd))
        return false;
    // MoveWindow sets position and size together, so the present size is passed back to keep it.
    const Core::C2DSize size = OuterSize(hwnd);
    return Platform::MoveWindow(hwnd, position.x, position.y, size.width, size.height, true);
}

void MoveChildBy(HWND hwnd, const Core::C2DVector& offset)
{
    if (!IsChildWindow(hwnd) || (offset.x == 0 && offset.y == 0))
        return;
    const Core::C2DPoint position = GetPositionInParent(hwnd);
    const Core::C2DSize size = OuterSize(hwnd);
    Platform::MoveWindow(hwnd, position.x + offset.x, position.y + offset.y, size.width, size.height, true);
}

bool MoveTopLevelTo(HWND hwnd, const Core::C2DPoint& position)
{
    const Core::C2DSize size = OuterSize(hwnd);
    return Platform::MoveWindow(hwnd, position.x, position.y, size.width, size.height, true);
}

void MoveTopLevelBy(HWND hwnd, const Core::C2DVector& offset)
{
    if (offset.x == 0 && offset.y == 0)
        return;
    const Platform::RECT rect = WindowRect(hwnd);
    Platform::MoveWindow(hwnd, rect.left + offset.x, rect.top + offset.y, rect.right - rect.left,
                         rect.bottom - rect.top, true);
}

void SetWindowSize(HWND hwnd, const Core::C2DSize& size)
{
    if (IsChildWindow(hwnd)) {
        SetOuterSize(hwnd, size);
        return;
    }
    // The size asked for is the client area, so the frame is added around it. If 200 x 100 is
    // adjusted to (-8, -31, 208, 108), the outer size set is 216 x 139. The menu flag matters
    // because a menu bar takes height too.
    Platform::RECT rect{0, 0, size.width, size.height};
    Platform::AdjustWindowRectEx(&rect, static_cast<Platform::DWORD>(Platform::GetWindowLong(hwnd, Platform::GWL_STYLE)),
                                 Platform::GetMenu(hwnd) != nullptr,
                                 static_cast<Platform::DWORD>(Platform::GetWindowLong(hwnd, Platform::GWL_EXSTYLE)));
    Platform::SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, sizeFlags);
}

void SetOuterSize(HWND hwnd, const Core::C2DSize& size)
{
    Platform::SetWindowPos(hwnd, nullptr, 0, 0, size.width, size.height, sizeFlags);
}

void PlaceAbove(HWND hwnd, HWND sibling)
{
    // SetWindowPos places a window below the one given, so the window above the sibling is passed.
    // If the sibling is already first the result is null, which equals HWND_TOP and puts the
    // window on top.
    PlaceAfter(hwnd, Platform::GetWindow(sibling, Platform::GW_HWNDPREV));
}

void PlaceBelow(HWND hwnd, HWND sibling)
{
    PlaceAfter(hwnd, sibling);
}

void SendToBack(HWND hwnd)
{
    PlaceAfter(hwnd, Platform::HWND_BOTTOM);
}

void BringToTop(HWND hwnd)
{
    PlaceAfter(hwnd, Platform::HWND_TOP);
}

void MakeTopMost(HWND hwnd)
{
    // Unlike HWND_TOP, this keeps the window above the ordinary ones even when it is inactive.
    PlaceAfter(hwnd, Platform::HWND_TOPMOST);
}

bool HasFocus(HWND hwnd)
{
    return hwnd != nullptr && Platform::GetFocus() == hwnd;
}

void SetFocusTo(HWND hwnd, bool focus)
{
    if (focus)
        Platform::SetFocus(hwnd);
    else if (HasFocus(hwnd))
        Platform::SetFocus(nullptr);
}

bool IsVisibleWindow(HWND hwnd)
{
    // Also false when the window's own visible style is set but one of its parents is hidden.
    return Platform::IsWindowVisible(hwnd);
}

void ShowSystemWindow(HWND hwnd, bool show)
{
    Platform::ShowWindow(hwnd, show ? Platform::SW_SHOWNORMAL : Platform::SW_HIDE);
}

void EnableSystemWindow(HWND hwnd, bool enable)
{
    Platform::EnableWindow(hwnd, enable);
}

void DestroySystemWindow(HWND hwnd)
{
    if (hwnd != nullptr)
        Platform::DestroyWindow(hwnd);
}

bool HitTest(HWND hwnd, const Core::C2DPoint& point)
{
    // Packs screen coordinates as the message expects, y in the high word and x in the low. The
    // masks keep negative values inside their halves: (5, -2) becomes 0xFFFE0005.
    const auto lParam = static_cast<Platform::LPARAM>((static_cast<std::uint32_t>(point.y & 0xFFFF) << 16)
                                                      | static_cast<std::uint32_t>(point.x & 0xFFFF));
    return Platform::SendMessage(hwnd, Platform::WM_NCHITTEST, 0, lParam) != Platform::HTTRANSPARENT;
}

void SendSystemMessage(HWND hwnd, INativeEvent& event)
{
    // With a null handle nothing is sent and the event keeps the result it had.
    if (hwnd != nullptr)
        event.SetResult(Platform::SendMessage(hwnd, event.GetMessage(), event.GetWParam(), event.GetLParam()));
}

HWND GetCaptureWindow()
{
    return Platform::GetCapture();
}

} // namespace Zorvik::GUI::Win32
