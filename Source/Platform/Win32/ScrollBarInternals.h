#pragma once

#include "Platform/Win32/Types.h"

// The standard scroll bars as the layer draws them in the non-client area and lets the mouse
// use them: an arrow button at each end, the track between them and a thumb in the track
// whose length shows the page's share of the range.
namespace Platform {

struct CScrollBarState;

enum EScrollBarPart : int { kScrollNone = 0, kScrollLineUp, kScrollPageUp, kScrollThumb, kScrollPageDown, kScrollLineDown };

// One bar, in the window's client coordinates (the bars lie right of and below the client
// area); lengths run along the bar from its top or left end.
struct CScrollBarLayout {
    RECT rect;
    int length = 0;
    int arrowLength = 0;
    // No thumb (length 0) when there is nothing to scroll: the bar then takes no commands.
    int thumbStart = 0;
    int thumbLength = 0;
};

// The largest position: the page covers the end of the range.
int GetLastScrollPosition(const CScrollBarState& bar);
// False when the window has no such bar (WS_HSCROLL, WS_VSCROLL) or is no window.
bool GetScrollBarLayout(HWND hwnd, int bar, CScrollBarLayout& layout);
EScrollBarPart GetScrollBarPartAt(const CScrollBarLayout& layout, int along);
// HTHSCROLL or HTVSCROLL for a screen point over a bar, else HTNOWHERE.
LRESULT HitTestScrollBars(HWND hwnd, POINT screen);
// Draws the bars of a child window into the pixels it shows in; a top-level window's frame is
// the display's.
void DrawScrollBars(HWND hwnd);
// What DefWindowProc does with WM_NCLBUTTONDOWN, WM_NCMOUSEMOVE and WM_NCLBUTTONUP over a bar:
// the arrows and the track send their line and page commands, the thumb follows the pointer
// with SB_THUMBTRACK and ends with SB_THUMBPOSITION, and the release sends SB_ENDSCROLL.
void TrackScrollBarMouse(HWND hwnd, UINT message, WPARAM hit, LPARAM screenPoint);

} // namespace Platform
