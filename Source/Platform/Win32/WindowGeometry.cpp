/*
 * Places windows, orders and reparents them, and converts between client and screen coordinates.
 * The state lives in CWindowTable; ReadPlacement copies one window's part of it, and the other
 * functions mostly work on such copies. Screen positions are not read from the table but summed up
 * the parent chain by GetClientOriginOnScreen, on which the conversions rest. SetWindowPos first
 * changes the table, then the Z order, then tells the back-end, sends the messages and finally
 * invalidates, so message handlers already see the new state.
 */
#include "Platform/Win32/WindowGeometry.h"

#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Platform {

namespace {

// Puts x in the low word and y in the high word. The masks keep the sign bits of a negative x out
// of y: (-5, 10) gives 0x000AFFFB. Readers must sign-extend each half to get negative values back.
LPARAM PackPoint(int x, int y)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}

} // namespace

// Callers take false to mean there is no such window and must not use the placement then.
bool ReadPlacement(HWND hwnd, CWindowPlacement& placement)
{
    return CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        // For a window without WS_CHILD this is its owner, so child has to be checked before the
        // parent is used as a base for coordinates.
        placement.parent = window.parent;
        placement.child = (window.style & WS_CHILD) != 0;
        // Turns position and size into edges: x 10 and width 100 give right 110, which is just
        // outside.
        placement.rect = RECT{window.x, window.y, window.x + window.width, window.y + window.height};
        placement.style = window.style;
        placement.exStyle = window.exStyle;
        placement.ownPixels = window.ownPixels;
    });
}

// Null for a top-level window as well as for a dead handle, which is what ends the loops that
// climb the parents.
HWND GetChildParent(HWND hwnd)
{
    CWindowPlacement placement;
    return ReadPlacement(hwnd, placement) && placement.child ? placement.parent : nullptr;
}

HWND GetTopLevelAncestor(HWND hwnd)
{
    // Without this check a dead handle would be returned as its own ancestor, because the loop
    // below ends at once for it.
    if (!IsWindow(hwnd))
        return nullptr;
    while (HWND parent = GetChildParent(hwnd))
        hwnd = parent;
    return hwnd;
}

// Each level adds its position and its frame margins to the client origin of its parent. With a
// top-level window at (100, 50) and margins of 8 left and 30 top, its origin is (108, 80); a
// frameless child at (10, 20) then gets (118, 100). On failure the origin may hold a partial sum,
// so use it only after true.
bool GetClientOriginOnScreen(HWND hwnd, POINT& origin)
{
    CWindowPlacement placement;
    if (!ReadPlacement(hwnd, placement))
        return false;
    const RECT margins = GetNonClientMargins(placement.style, placement.exStyle);
    origin = POINT{placement.rect.left + margins.left, placement.rect.top + margins.top};
    // An owner does not shift a top-level window, whose position is already on the screen.
    if (placement.child && placement.parent != nullptr) {
        POINT parentOrigin;
        if (!GetClientOriginOnScreen(placement.parent, parentOrigin))
            return false;
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return true;
}

bool GetWindowRect(HWND hwnd, RECT* rect)
{
    CWindowPlacement placement;
    if (rect == nullptr || !ReadPlacement(hwnd, placement)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // The shift is the client origin of the parent, not of the window itself, because the result
    // includes the window's own frame.
    POINT offset;
    if (placement.child && placement.parent != nullptr && GetClientOriginOnScreen(placement.parent, offset))
        placement.rect = RECT{placement.rect.left + offset.x, placement.rect.top + offset.y,
                              placement.rect.right + offset.x, placement.rect.bottom + offset.y};
    *rect = placement.rect;
    return true;
}

bool ClientToScreen(HWND hwnd, POINT* point)
{
    POINT origin;
    // On failure the point keeps its value.
    if (point == nullptr || !GetClientOriginOnScreen(hwnd, origin))
        return false;
    point->x += origin.x;
    point->y += origin.y;
    return true;
}

bool ScreenToClient(HWND hwnd, POINT* point)
{
    POINT origin;
    if (point == nullptr || !GetClientOriginOnScreen(hwnd, origin))
        return false;
    point->x -= origin.x;
    point->y -= origin.y;
    return true;
}

// Goes from one window to the other by way of the screen, where a null window has origin (0, 0).
// From origin (118, 100) to origin (108, 80) each point moves by (10, 20), and the result is
// 0x0014000A, dy in the high word and dx in the low one. A result of 0 means either failure or no
// offset.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT fromOrigin;
    POINT toOrigin;
    if ((from != nullptr && !GetClientOriginOnScreen(from, fromOrigin))
        || (to != nullptr && !GetClientOriginOnScreen(to, toOrigin)))
        return 0;
    const int dx = (from != nullptr ? fromOrigin.x : 0) - (to != nullptr ? toOrigin.x : 0);
    const int dy = (from != nullptr ? fromOrigin.y : 0) - (to != nullptr ? toOrigin.y : 0);
    // With null points the offset is still worked out and returned.
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return (dy << 16) | (dx & 0xFFFF);
}

namespace {

// Tells the markers from a real handle; a handle that is none of them names the window to go
// directly below. HWND_TOP leaves WS_EX_TOPMOST as it is, while the two topmost markers change it
// before the window is placed.
void ApplyZOrder(HWND hwnd, HWND insertAfter)
{
    if (insertAfter == HWND_TOP || insertAfter == HWND_NOTOPMOST) {
        if (insertAfter == HWND_NOTOPMOST)
            CWindowTable::GetInstance().Access(hwnd, [](CWindow& window) { window.exStyle &= ~WS_EX_TOPMOST; });
        CWindowTable::GetInstance().PlaceAtTop(hwnd);
    } else if (insertAfter == HWND_TOPMOST) {
        CWindowTable::GetInstance().Access(hwnd, [](CWindow& window) {
            // Only a top-level window can become topmost; a child is just raised among its
            // siblings.
            if ((window.style & WS_CHILD) == 0)
                window.exStyle |= WS_EX_TOPMOST;
        });
        CWindowTable::GetInstance().PlaceAtTop(hwnd);
    } else if (insertAfter == HWND_BOTTOM) {
        CWindowTable::GetInstance().PlaceAtBottom(hwnd);
    } else {
        CWindowTable::GetInstance().PlaceBelow(hwnd, insertAfter);
    }
}

// The part of the parent (or nothing for a top-level window) that a window covered.
void InvalidateUncovered(const CWindowPlacement& placement)
{
    // The rectangle of a child is already in its parent's client coordinates, so it needs no
    // conversion.
    if (placement.child && placement.parent != nullptr)
        InvalidateClient(placement.parent, &placement.rect, true);
}

} // namespace

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    // Kept from before the change, since the old rectangle is what must be repainted in the parent
    // at the end.
    CWindowPlacement before;
    if (!ReadPlacement(hwnd, before)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // Clamping comes before the comparison below, so a request that clamps to the current place or
    // size counts as no change and sends no message.
    x = ClampWindowCoordinate(x);
    y = ClampWindowCoordinate(y);
    width = ClampWindowExtent(width);
    height = ClampWindowExtent(height);
    bool moved = false;
    bool sized = false;
    bool shown = false;
    bool hidden = false;
    // The callback changes fields and notes what really changed. Messages wait until it has
    // returned, because a window procedure may call back into these functions.
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        if ((flags & SWP_NOMOVE) == 0 && (window.x != x || window.y != y)) {
            window.x = x;
            window.y = y;
            moved = true;
        }
        if ((flags & SWP_NOSIZE) == 0 && (window.width != width || window.height != height)) {
            window.width = width;
            window.height = height;
            sized = true;
        }
        if ((flags & SWP_SHOWWINDOW) != 0 && (window.style & WS_VISIBLE) == 0) {
            window.style |= WS_VISIBLE;
            shown = true;
        } else if ((flags & SWP_HIDEWINDOW) != 0 && (window.style & WS_VISIBLE) != 0) {
            window.style &= ~WS_VISIBLE;
            hidden = true;
        }
    });
    if ((flags & SWP_NOZORDER) == 0)
        ApplyZOrder(hwnd, insertAfter);
    if (moved || sized || shown || hidden || (flags & SWP_NOZORDER) == 0)
        NotifyWindowChanged(hwnd);

    // Read again because the Z order step can change the extended style, from which the margins
    // are worked out.
    CWindowPlacement after;
    ReadPlacement(hwnd, after);
    const RECT margins = GetNonClientMargins(after.style, after.exStyle);
    // WM_MOVE carries the corner of the client area, not of the window: a window moved to (100,
    // 50) with margins of 8 and 30 reports (108, 80).
    if (moved)
        SendMessage(hwnd, WM_MOVE, 0, PackPoint(after.rect.left + margins.left, after.rect.top + margins.top));
    if (sized) {
        const int clientWidth = after.rect.right - after.rect.left - margins.left - margins.right;
        const int clientHeight = after.rect.bottom - after.rect.top - margins.top - margins.bottom;
        // A window smaller than its frame reports 0. With width 10 and side margins of 8 each, the
        // client width is -6, which would otherwise arrive as 65530.
        SendMessage(hwnd, WM_SIZE, 0, PackPoint(std::max(clientWidth, 0), std::max(clientHeight, 0)));
    }
    if (shown || hidden)
        SendMessage(hwnd, WM_SHOWWINDOW, shown ? 1 : 0, 0);
    if ((flags & SWP_NOREDRAW) == 0 && (moved || sized || shown || hidden)) {
        // The old place is repainted by the parent and the new one by the window with its
        // children.
        InvalidateUncovered(before);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint)
{
    // The null insertAfter equals HWND_TOP, so SWP_NOZORDER is what keeps a move from raising the
    // window.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

HWND GetWindow(HWND hwnd, UINT command)
{
    CWindowPlacement placement;
    if (!ReadPlacement(hwnd, placement))
        return nullptr;
    // The stored parent of a top-level window is its owner.
    if (command == GW_OWNER)
        return placement.child ? nullptr : placement.parent;
    if (command == GW_CHILD) {
        // The table lists the children of the given window from the top down, so the front one is
        // the topmost.
        std::vector<HWND> children = CWindowTable::GetInstance().GetZOrderedSiblings(hwnd);
        return children.empty() ? nullptr : children.front();
    }
    switch (command) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
        // Top-level windows are listed under null, whatever their owner.
        std::vector<HWND> siblings =
            CWindowTable::GetInstance().GetZOrderedSiblings(placement.child ? placement.parent : nullptr);
        return command == GW_HWNDFIRST ? siblings.front() : siblings.back();
    }
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
        return CWindowTable::GetInstance().GetNeighbour(hwnd, command == GW_HWNDPREV);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND SetParent(HWND child, HWND newParent)
{
    // The IsChild test refuses a descendant as the new parent. If A holds B, putting A into B
    // would close the parent chain into a ring, and the loops that climb it would never end.
    if (!IsWindow(child) || (newParent != nullptr && !IsWindow(newParent)) || child == newParent
        || IsChild(child, newParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CWindowPlacement before;
    ReadPlacement(child, before);
    HWND previous = nullptr;
    CWindowTable::GetInstance().ChangeParent(child, newParent, false, previous);
    CWindowTable::GetInstance().PlaceAtTop(child);
    NotifyWindowChanged(child);
    // A hidden window covered nothing, so there is nothing to repaint.
    if ((before.style & WS_VISIBLE) != 0) {
        InvalidateUncovered(before);
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return previous;
}

// True for a descendant at any depth, but not for the window itself. The climb stops at the first
// window without WS_CHILD, so owned windows do not count as children of their owner.
bool IsChild(HWND parent, HWND hwnd)
{
    if (parent == nullptr)
        return false;
    for (HWND current = GetChildParent(hwnd); current != nullptr; current = GetChildParent(current))
        if (current == parent)
            return true;
    return false;
}

HMENU GetMenu(HWND)
{
    return nullptr;
}

} // namespace Platform
