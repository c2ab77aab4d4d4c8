/*
 * Keeps the range, page and position of a window's standard scroll bars and scrolls its client
 * area. SetScrollInfo stores the masked fields in the window table, clamps them together and
 * redraws if asked; GetScrollInfo copies fields back out. ScrollWindow is separate from that
 * state: it changes no bar, so a caller that scrolls must also set the position itself.
 */
#include "Platform/Win32/ScrollBars.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/ScrollBarInternals.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// The page is limited first because the last position depends on it. With a range of 0 to 99 and a
// page of 10, a position of 95 becomes 90. Needs minimum <= maximum, which SetScrollInfo sees to,
// or the clamps would have crossed bounds.
void Clamp(CScrollBarState& bar)
{
    const long long span = static_cast<long long>(bar.maximum) - bar.minimum + 1;
    bar.page = static_cast<UINT>(std::clamp<long long>(bar.page, 0, std::max<long long>(span, 0)));
    bar.position = std::clamp(bar.position, bar.minimum, GetLastScrollPosition(bar));
    bar.trackPosition = std::clamp(bar.trackPosition, bar.minimum, GetLastScrollPosition(bar));
}

// Copies the client area's pixels by (dx, dy) through a scratch bitmap.
void MovePixels(HWND hwnd, int dx, int dy, const RECT& client)
{
    const int width = client.right;
    const int height = client.bottom;
    HDC window = GetDC(hwnd);
    if (window == nullptr)
        return;
    HDC scratch = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
    HGDIOBJ previous = SelectObject(scratch, bitmap);
    // The source and the target overlap in the window, so the pixels go through the scratch
    // bitmap.
    BitBlt(scratch, 0, 0, width, height, window, 0, 0, SRCCOPY);
    BitBlt(window, dx, dy, width, height, scratch, 0, 0, SRCCOPY);
    // The bitmap has to be out of the context before it is deleted.
    SelectObject(scratch, previous);
    DeleteObject(bitmap);
    DeleteDC(scratch);
    ReleaseDC(hwnd, window);
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool redraw)
{
    if (info == nullptr || (bar != SB_HORZ && bar != SB_VERT))
        return 0;
    int position = 0;
    // Fields not in the mask keep their values, yet everything is clamped again, so a smaller
    // range or a larger page can move the position even without SIF_POS.
    const bool alive = CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        CScrollBarState& state = window.scrollBars[bar];
        if ((info->fMask & SIF_RANGE) != 0) {
            state.minimum = info->nMin;
            // A maximum below the minimum is raised to it, which leaves a range of one position.
            state.maximum = std::max(info->nMin, info->nMax);
        }
        if ((info->fMask & SIF_PAGE) != 0)
            state.page = info->nPage;
        if ((info->fMask & SIF_POS) != 0)
            state.position = info->nPos;
        Clamp(state);
        position = state.position;
    });
    if (!alive)
        return 0;
    // Done after the table access, when the new state is already stored for DrawScrollBars to
    // read.
    if (redraw) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        DrawScrollBars(hwnd);
    }
    return position;
}

bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    // A mask without a single known field is refused, as there would be nothing to answer.
    if (info == nullptr || (bar != SB_HORZ && bar != SB_VERT) || (info->fMask & SIF_ALL) == 0)
        return false;
    return CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        const CScrollBarState& state = window.scrollBars[bar];
        if ((info->fMask & SIF_RANGE) != 0) {
            info->nMin = state.minimum;
            info->nMax = state.maximum;
        }
        if ((info->fMask & SIF_PAGE) != 0)
            info->nPage = state.page;
        if ((info->fMask & SIF_POS) != 0)
            info->nPos = state.position;
        if ((info->fMask & SIF_TRACKPOS) != 0)
            info->nTrackPos = state.trackPosition;
    });
}

bool ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip)
{
    RECT client;
    if (rect != nullptr || clip != nullptr || !GetClientRect(hwnd, &client))
        return false;
    if (dx == 0 && dy == 0)
        return true;
    MovePixels(hwnd, dx, dy, client);
    // The children are listed before the first one is moved, so the walk does not depend on
    // sibling links while SetWindowPos runs.
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        RECT place;
        GetWindowRect(child, &place);
        POINT corner{place.left, place.top};
        // GetWindowRect answers screen coordinates, while a child is placed in its parent's client
        // coordinates.
        ScreenToClient(hwnd, &corner);
        SetWindowPos(child, nullptr, corner.x + dx, corner.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // What the move brought into view from outside the old area.
    if (dx != 0) {
        // A move to the right bares a strip on the left, and the other way round: a width of 300
        // and a dx of -20 invalidate 280 to 300. A diagonal move invalidates two strips that
        // overlap in a corner.
        const RECT uncovered = dx > 0 ? RECT{0, 0, dx, client.bottom} : RECT{client.right + dx, 0, client.right, client.bottom};
        InvalidateRect(hwnd, &uncovered, true);
    }
    if (dy != 0) {
        const RECT uncovered = dy > 0 ? RECT{0, 0, client.right, dy} : RECT{0, client.bottom + dy, client.right, client.bottom};
        InvalidateRect(hwnd, &uncovered, true);
    }
    return true;
}

} // namespace Platform
