#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Win32/Types.h"

#include <array>
#include <memory>
#include <vector>

// Shared between the window functions and the message functions.
namespace Platform {

// Calls the window's current procedure (DefWindowProc when it has none); 0 for a dead window.
LRESULT CallProcedureOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Has the window's own thread destroy it, waiting until it did.
void SendDestroyRequest(HWND hwnd);

// The class style of a window (0 for a foreign window).
UINT GetWindowClassStyle(HWND hwnd);
HCURSOR GetWindowClassCursor(HWND hwnd);
// A screen point in an lParam, as the mouse messages carry it.
LPARAM PackScreenPoint(POINT point);
POINT UnpackScreenPoint(LPARAM lParam);
// Whether the point lies in the rectangle, its right and bottom edges outside.
bool Contains(const RECT& rect, POINT point);
// Posts an input message that carries the key state of its moment.
bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      const std::shared_ptr<const std::array<BYTE, 256>>& keys);

// Where a window lies: its rectangle in its parent's client area (the screen's for a
// top-level window) and its styles.
struct CWindowPlacement {
    HWND parent = nullptr;
    bool child = false;
    RECT rect;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The window keeps its own pixels (a display back-end shows it as a window of its own).
    bool ownPixels = false;
};
bool ReadPlacement(HWND hwnd, CWindowPlacement& placement);
// The screen position of the client area's corner.
bool GetClientOriginOnScreen(HWND hwnd, POINT& origin);
// The parent of a child window, else null.
HWND GetChildParent(HWND hwnd);
// The first window up the parent chain without WS_CHILD.
HWND GetTopLevelAncestor(HWND hwnd);

// Window painting: marks a rectangle of the client area (null: all of it) to be repainted.
void InvalidateClient(HWND hwnd, const RECT* rect, bool erase);
// The first window of the thread, parents before children, that waits for WM_PAINT, passing
// over those listed.
HWND FindWindowToPaint(DWORD thread, const std::vector<HWND>& passOver);
bool WindowNeedsPaint(HWND hwnd);
// WM_PAINT was taken for the window: an internal paint is done.
void ClearInternalPaint(HWND hwnd);
// What DefWindowProc does with hit testing, cursors, activation and the wheel.
LRESULT DefaultInputProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// No thread keeps a focus, an active window or a capture any more.
void ResetThreadFocus();
// What DefWindowProc does with WM_ERASEBKGND: fills the part of the client area the context may
// touch, children of a window that clips them aside, with the class's background brush; false
// for a class without one.
bool EraseWithClassBackground(HWND hwnd, HDC dc);
// What DefWindowProc does with WM_PRINT.
LRESULT DefaultPrintProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Forgets everything the input state keeps about a window that is going away.
void ForgetWindowInput(HWND hwnd);

// Tells the display back-end, when there is one.
void NotifyWindowChanged(HWND hwnd);
void NotifyWindowDestroyed(HWND hwnd);
void NotifyPixelsChanged(HWND hwnd, const RECT& rect);
// A window shown by a display back-end as a window of its own keeps the pixels of itself and
// its children, instead of drawing into its top-level window's; the change repaints it.
void SetWindowOwnsPixels(HWND hwnd, bool own);

} // namespace Platform
