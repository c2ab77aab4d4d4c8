#include "Zorvik/GUI/IWindow.h"

#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

namespace {

// Only the presence of the property matters; its value is the address of this marker.
const char NullWindowMarker = 0;
const char* const NullWindowProperty = "_Zorvik::GUI::IWindow::IsNullWindow_";

} // namespace

bool IWindow::IsNullWindow(Platform::HWND hwnd)
{
    return Platform::GetProp(hwnd, NullWindowProperty) != nullptr;
}

void IWindow::SetNullWindow(Platform::HWND hwnd, bool isNull)
{
    if (isNull)
        Platform::SetProp(hwnd, NullWindowProperty, const_cast<char*>(&NullWindowMarker));
    else
        Platform::RemoveProp(hwnd, NullWindowProperty);
}

} // namespace Zorvik::GUI
