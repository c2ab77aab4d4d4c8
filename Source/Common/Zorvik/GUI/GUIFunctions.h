#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Graphics/CRGBColor.h"

#include "Platform/Win32/Types.h"

// What the rest of the program asks of the toolkit without holding a widget: the cursor, the
// mouse, system colours, and queries and changes of a native window.
namespace Zorvik::GUI {

Platform::HCURSOR GetCurrentCursor();
// Only when it differs from the current one.
void SetCurrentCursor(Platform::HCURSOR cursor);
// In screen coordinates.
Core::C2DPoint GetMousePosition();
// Kind 0 the window text colour, 1 to 3 the window colour, others black.
Graphics::CRGBColor GetSystemColor(int kind);
// The kinds widgets draw their texts with.
enum ESystemColorKind : int { kSystemColorWindowText = 0, kSystemColorWindow = 3 };
// Null for a null path or a file that is no cursor.
Platform::HCURSOR LoadCursorFile(const char* path);

// The parent of a child window; an owner is no parent.
Platform::HWND GetParentWindow(Platform::HWND hwnd);
// The size of the window's widget; without one, the outer size of a child window or the
// client size of a top-level window.
Core::C2DSize GetWindowSize(Platform::HWND hwnd);
Core::C2DPoint GetWindowPosition(Platform::HWND hwnd);
Core::C2DSize GetWindowOuterSize(Platform::HWND hwnd);
// Through the window's widget when it has one.
bool IsSystemWindowVisible(Platform::HWND hwnd);
// A window that is not layered is opaque.
bool IsSystemWindowOpaque(Platform::HWND hwnd);
// A top-left corner that keeps the rectangle on the virtual screen; a rectangle larger than
// the screen goes to its left or top edge.
Core::C2DPoint FitToVirtualScreen(const Core::C2DRectangle& rectangle);
// Between two widgets' windows through the widget; otherwise only a child window changes
// parents.
void SetParentWindow(Platform::HWND child, Platform::HWND parent);
void SetWindowOpacity(Platform::HWND hwnd, float opacity);
bool IsWindows7OrLater();

} // namespace Zorvik::GUI
