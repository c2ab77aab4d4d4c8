/*
 * Answers questions about the cursor, mouse, system colours and native windows, and changes
 * windows known only by handle. Size, visibility and parent changes first look up the CWidgetBase
 * behind the handle, opacity looks up the CWindowBase, and both fall back to the Win32 helpers
 * when there is none. Position, outer size and parent queries go straight to the system. No state
 * is kept here, so each call asks anew.
 */
#include "Zorvik/GUI/GUIFunctions.h"

#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/CWindowBase.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Zorvik::GUI {

Platform::HCURSOR GetCurrentCursor()
{
    return Platform::GetCursor();
}

void SetCurrentCursor(Platform::HCURSOR cursor)
{
    if (cursor != Platform::GetCursor())
        Platform::SetCursor(cursor);
}

Core::C2DPoint GetMousePosition()
{
    Platform::POINT point;
    Platform::GetCursorPos(&point);
    return Core::C2DPoint(point.x, point.y);
}

Graphics::CRGBColor GetSystemColor(int kind)
{
    Platform::COLORREF color = 0;
    if (kind == 0)
        color = Platform::GetSysColor(Platform::COLOR_WINDOWTEXT);
    else if (kind >= 1 && kind <= 3)
        color = Platform::GetSysColor(Platform::COLOR_WINDOW);
    // A COLORREF holds red in its lowest byte, then green, then blue: 0x00336699 gives red 0x99,
    // green 0x66, blue 0x33.
    return Graphics::CRGBColor(static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
                               static_cast<std::uint8_t>((color >> 16) & 0xFF));
}

Platform::HCURSOR LoadCursorFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // With zero width and height, LR_DEFAULTSIZE picks the system cursor size instead of the
    // file's own.
    return static_cast<Platform::HCURSOR>(Platform::LoadImage(nullptr, path, Platform::IMAGE_CURSOR, 0, 0,
                                                              Platform::LR_DEFAULTSIZE | Platform::LR_LOADFROMFILE));
}

Platform::HWND GetParentWindow(Platform::HWND hwnd)
{
    // GetParent alone would answer the owner for an owned popup, hence the child test.
    return Win32::IsChildWindow(hwnd) ? Platform::GetParent(hwnd) : nullptr;
}

Core::C2DSize GetWindowSize(Platform::HWND hwnd)
{
    if (const CWidgetBase* widget = GetWidgetBaseOfWindow(hwnd))
        return widget->GetSize();
    return Win32::GetSystemWindowSize(hwnd);
}

Core::C2DPoint GetWindowPosition(Platform::HWND hwnd)
{
    return Win32::GetScreenPosition(hwnd);
}

Core::C2DSize GetWindowOuterSize(Platform::HWND hwnd)
{
    Platform::RECT rect;
    if (!Platform::GetWindowRect(hwnd, &rect))
        return Core::C2DSize();
    // Right and bottom are exclusive, so the plain difference is the full size.
    return Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top);
}

bool IsSystemWindowVisible(Platform::HWND hwnd)
{
    if (const CWidgetBase* widget = GetWidgetBaseOfWindow(hwnd))
        return widget->IsVisible();
    return Win32::IsVisibleWindow(hwnd);
}

bool IsSystemWindowOpaque(Platform::HWND hwnd)
{
    if (const CWindowBase* window = GetWindowBaseOfWindow(hwnd))
        return !window->IsTransparent();
    return !Win32::IsLayeredWindow(hwnd);
}

Core::C2DPoint FitToVirtualScreen(const Core::C2DRectangle& rectangle)
{
    const auto fit = [](int position, int extent, int screenStart, int screenExtent) {
        // The furthest start that still fits: on a screen from -1920 with extent 3840, an extent
        // of 400 gives 1520, so position 1800 becomes 1520. An extent of 5000 is cut to 3840,
        // which makes last equal to screenStart.
        const int last = screenStart + screenExtent - std::min(screenExtent, extent);
        if (position > last)
            position = last;
        if (position < screenStart)
            position = screenStart;
        return position;
    };
    return Core::C2DPoint(fit(rectangle.x, rectangle.width, Platform::GetSystemMetrics(Platform::SM_XVIRTUALSCREEN),
                              Platform::GetSystemMetrics(Platform::SM_CXVIRTUALSCREEN)),
                          fit(rectangle.y, rectangle.height, Platform::GetSystemMetrics(Platform::SM_YVIRTUALSCREEN),
                              Platform::GetSystemMetrics(Platform::SM_CYVIRTUALSCREEN)));
}

void SetParentWindow(Platform::HWND child, Platform::HWND parent)
{
    CWidgetBase* childWidget = GetWidgetBaseOfWindow(child);
    CWidgetBase* parentWidget = GetWidgetBaseOfWindow(parent);
    // One handle without a widget is enough to take the native path.
    if (childWidget != nullptr && parentWidget != nullptr)
        childWidget->SetParent(*parentWidget);
    else
        Win32::SetParentIfChild(child, parent);
}

void SetWindowOpacity(Platform::HWND hwnd, float opacity)
{
    if (CWindowBase* window = GetWindowBaseOfWindow(hwnd)) {
        window->SetOpacity(opacity);
        return;
    }
    Win32::SetLayeredAlpha(hwnd, opacity);
}

// The system this runs on is always newer than the oldest one the toolkit tells apart.
bool IsWindows7OrLater()
{
    return true;
}

} // namespace Zorvik::GUI
