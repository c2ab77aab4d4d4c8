#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/C2DVector.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/INativeEvent.h"

#include "Platform/Win32/Types.h"

// Small helpers over one native window, on which the root objects and the widget base are
// written. A child window's place is in its parent's client area; a top-level window's on the
// screen.
namespace Zorvik::GUI::Win32 {

using Platform::HWND;

bool IsChildWindow(HWND hwnd);
bool IsTabStopWindow(HWND hwnd);
// Whether any of the bits is set in the style.
bool HasStyleBits(HWND hwnd, Platform::DWORD bits);
void SetStyleBits(HWND hwnd, Platform::DWORD bits, bool on);
void SetExStyleBits(HWND hwnd, Platform::DWORD bits, bool on);
bool IsLayeredWindow(HWND hwnd);
// Opacity 0..1: a fully opaque window (alpha above 254) is not layered.
void SetLayeredAlpha(HWND hwnd, float opacity);
void GetWindowTextString(HWND hwnd, Core::CCharString& text);
void SetWindowTextString(HWND hwnd, const char* text);

// Up the parents while the window is a child.
HWND GetTopLevelWindow(HWND hwnd);
HWND GetOwnerWindow(HWND hwnd);
void SetOwnerWindow(HWND hwnd, HWND owner);
void SetParentIfChild(HWND hwnd, HWND parent);

Core::C2DPoint GetScreenPosition(HWND hwnd);
// In the parent's client coordinates; on the screen without a parent.
Core::C2DPoint GetPositionInParent(HWND hwnd);
// From the corner of the parent's window rectangle; (0, 0) for a window that is not a child.
Core::C2DPoint GetPositionInParentWindow(HWND hwnd);
// The outer size of a child window, the client size of a top-level window.
Core::C2DSize GetSystemWindowSize(HWND hwnd);
Core::C2DSize GetClientSize(HWND hwnd);
// The client area's offset inside the window rectangle (none for a top-level window) and
// the client size.
Core::C2DRectangle GetWidgetClientRect(HWND hwnd);
// The client area's offset inside the window rectangle and the client size, for any window.
Core::C2DRectangle GetWindowClientRect(HWND hwnd);

// False when the window could not be moved (not a child, or not a window).
bool MoveChildTo(HWND hwnd, const Core::C2DPoint& position);
void MoveChildBy(HWND hwnd, const Core::C2DVector& offset);
bool MoveTopLevelTo(HWND hwnd, const Core::C2DPoint& position);
void MoveTopLevelBy(HWND hwnd, const Core::C2DVector& offset);
// The outer size of a child window; the client size of a top-level window.
void SetWindowSize(HWND hwnd, const Core::C2DSize& size);
void SetOuterSize(HWND hwnd, const Core::C2DSize& size);

void PlaceAbove(HWND hwnd, HWND sibling);
void PlaceBelow(HWND hwnd, HWND sibling);
void SendToBack(HWND hwnd);
void BringToTop(HWND hwnd);
void MakeTopMost(HWND hwnd);

bool HasFocus(HWND hwnd);
// Gives the window the keyboard focus, or takes it from the window when it has it.
void SetFocusTo(HWND hwnd, bool focus);
bool IsVisibleWindow(HWND hwnd);
void ShowSystemWindow(HWND hwnd, bool show);
void EnableSystemWindow(HWND hwnd, bool enable);
void DestroySystemWindow(HWND hwnd);
// False when the window answers WM_NCHITTEST at the screen point with HTTRANSPARENT.
bool HitTest(HWND hwnd, const Core::C2DPoint& point);
// Sends the event's message to the window and stores the answer in the event.
void SendSystemMessage(HWND hwnd, INativeEvent& event);
HWND GetCaptureWindow();

} // namespace Zorvik::GUI::Win32
