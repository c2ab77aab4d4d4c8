#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

class CWidgetBase;
class CWindowBase;

// A window property holding a pointer; null for a handle that is not a window or a window
// without the property.
void* GetWindowProperty(Platform::HWND hwnd, const char* name);
// A null pointer removes the property.
void SetWindowProperty(Platform::HWND hwnd, const char* name, void* pointer);

// The framework objects bound to a window, under the module's own property names.
CWidgetBase* GetWidgetBaseOfWindow(Platform::HWND hwnd);
void SetWidgetBaseOfWindow(Platform::HWND hwnd, CWidgetBase* widget);
CWindowBase* GetWindowBaseOfWindow(Platform::HWND hwnd);
void SetWindowBaseOfWindow(Platform::HWND hwnd, CWindowBase* window);

} // namespace Zorvik::GUI
