#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// A top-level window of the toolkit. A native window marked as a null window is never taken
// as a parent by the toolkit's windows: hidden helper windows carry the mark.
class IWindow {
public:
    // False for a window without the mark and for a handle that is not a window.
    static bool IsNullWindow(Platform::HWND hwnd);
    static void SetNullWindow(Platform::HWND hwnd, bool isNull);

protected:
    ~IWindow() = default;
};

} // namespace Zorvik::GUI
