/*
 * Links native windows with widgets and answers questions about a widget's place among windows.
 * Lookup goes from handle to widget, making an adapter where none exists, while the other
 * functions start from the widget's own handle. RedrawTransparentSiblings combines both
 * directions: it walks native siblings, then asks their widgets to repaint.
 */
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Zorvik/GUI/CWidgetAdapter.h"
#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/WindowProperties.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Zorvik::GUI {

IWidget* GetWidgetOfWindow(Platform::HWND hwnd)
{
    // A stale handle is turned away here, before an adapter could be made for it.
    if (hwnd == nullptr || !Platform::IsWindow(hwnd))
        return nullptr;
    if (CWidgetBase* widget = GetWidgetBaseOfWindow(hwnd))
        return widget;
    // The adapter binds itself to the window, so the next call finds it.
    return new CWidgetAdapter(hwnd);
}

bool IsWidgetWindow(Platform::HWND hwnd)
{
    return GetWidgetBaseOfWindow(hwnd) != nullptr;
}

void ClientToScreen(const IWidget& widget, Core::C2DPoint& point)
{
    Platform::POINT converted{point.x, point.y};
    // When the conversion fails the point keeps its old value.
    if (Platform::ClientToScreen(widget.GetSystemObject(), &converted))
        point = Core::C2DPoint(converted.x, converted.y);
}

void ScreenToClient(const IWidget& widget, Core::C2DPoint& point)
{
    Platform::POINT converted{point.x, point.y};
    if (Platform::ScreenToClient(widget.GetSystemObject(), &converted))
        point = Core::C2DPoint(converted.x, converted.y);
}

Platform::HWND GetTopLevelWindowOfWidget(const IWidget& widget)
{
    Platform::HWND hwnd = widget.GetSystemObject();
    // The style is tested before each step because GetParent returns the owner for a popup window;
    // without the test the walk would go on past the popup.
    while (hwnd != nullptr && (Platform::GetWindowLongPtr(hwnd, Platform::GWL_STYLE) & Platform::WS_CHILD) != 0)
        hwnd = Platform::GetParent(hwnd);
    return hwnd;
}

bool IsInActiveWindow(const IWidget& widget)
{
    Platform::HWND topLevel = GetTopLevelWindowOfWidget(widget);
    // GetActiveWindow can return null, so without the null test a widget with no window would
    // count as active.
    return topLevel != nullptr && topLevel == Platform::GetActiveWindow();
}

void RedrawTransparentSiblings(const IWidget& widget, const Core::C2DRectangle& rectangle)
{
    const Core::C2DPoint origin = widget.GetScreenPosition();
    const Core::C2DRectangle onScreen(rectangle.x + origin.x, rectangle.y + origin.y, rectangle.width, rectangle.height);
    // GW_HWNDPREV steps to the next sibling higher in the z-order, and gives null after the
    // topmost one.
    for (Platform::HWND sibling = Platform::GetWindow(widget.GetSystemObject(), Platform::GW_HWNDPREV);
         sibling != nullptr; sibling = Platform::GetWindow(sibling, Platform::GW_HWNDPREV)) {
        // IsWidgetWindow only looks, so plain native siblings are skipped before GetWidgetOfWindow
        // could adopt them.
        if (!Platform::IsWindowVisible(sibling) || !IsWidgetWindow(sibling))
            continue;
        Platform::RECT rect;
        Platform::GetWindowRect(sibling, &rect);
        const Core::C2DRectangle common = Core::C2DRectangle::Intersection(
            onScreen, Core::C2DRectangle(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
        if (common.width <= 0 || common.height <= 0)
            continue;
        IWidget* siblingWidget = GetWidgetOfWindow(sibling);
        if (siblingWidget == nullptr || !siblingWidget->IsTransparent())
            continue;
        // Screen coordinates are the common ground: with the widget at (100, 50), a rectangle at
        // (10, 10) lies at (110, 60) on screen, and a sibling at (105, 55) that covers it repaints
        // from (5, 5).
        const Core::C2DPoint siblingOrigin = siblingWidget->GetScreenPosition();
        siblingWidget->RedrawRect(
            Core::C2DRectangle(common.x - siblingOrigin.x, common.y - siblingOrigin.y, common.width, common.height),
            false);
    }
}

} // namespace Zorvik::GUI
