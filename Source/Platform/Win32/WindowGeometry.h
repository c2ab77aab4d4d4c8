#pragma once

#include "Platform/Win32/Types.h"
#include "Platform/Win32/WindowConstants.h"

// Window rectangles, client and screen coordinates, Z order, parents and the screen. A child's
// place is in its parent's client area; a top-level window's on the screen.
namespace Platform {

// In screen coordinates.
bool GetWindowRect(HWND hwnd, RECT* rect);
bool ClientToScreen(HWND hwnd, POINT* point);
bool ScreenToClient(HWND hwnd, POINT* point);
// From one window's client coordinates to another's (null: the screen).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// Sends WM_MOVE and WM_SIZE when the place or the size changed; repaints what was uncovered
// and the window itself unless SWP_NOREDRAW.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
HWND GetWindow(HWND hwnd, UINT command);
// The previous parent; null on failure. A null parent makes the window a top-level one.
HWND SetParent(HWND child, HWND newParent);
bool IsChild(HWND parent, HWND hwnd);
// The menu bar of a window: there are none here.
HMENU GetMenu(HWND hwnd);

// Grows a client rectangle into the window rectangle of those styles.
bool AdjustWindowRectEx(RECT* rect, DWORD style, bool menu, DWORD exStyle);
// The frame around a window's client area: how far the client area lies inside on each side.
RECT GetNonClientMargins(DWORD style, DWORD exStyle);

int GetSystemMetrics(int index);
// The virtual screen the back-end offers (the headless one: 1920 x 1080 at (0, 0)).
void SetVirtualScreen(const RECT& screen);
UINT GetDoubleClickTime();

} // namespace Platform
