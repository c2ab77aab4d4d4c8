#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DRectangle.h"

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

class IWidget;

// The widget of a native window: a window that carries no framework widget is adopted by a
// new adapter (once); null for a handle that is no window.
IWidget* GetWidgetOfWindow(Platform::HWND hwnd);
// Whether the window carries a framework widget.
bool IsWidgetWindow(Platform::HWND hwnd);
// In place, between the widget's client coordinates and the screen.
void ClientToScreen(const IWidget& widget, Core::C2DPoint& point);
void ScreenToClient(const IWidget& widget, Core::C2DPoint& point);
// The first window up from the widget's window without WS_CHILD; null without a window.
Platform::HWND GetTopLevelWindowOfWidget(const IWidget& widget);
// Whether that window is the active window.
bool IsInActiveWindow(const IWidget& widget);
// Repaints the parts of transparent sibling widgets above the widget through which the
// rectangle (in the widget's client coordinates) shows.
void RedrawTransparentSiblings(const IWidget& widget, const Core::C2DRectangle& rectangle);

} // namespace Zorvik::GUI
