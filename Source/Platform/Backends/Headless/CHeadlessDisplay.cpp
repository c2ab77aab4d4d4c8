#include "Platform/Backends/Headless/CHeadlessDisplay.h"

#include "Platform/Win32/Windows.h"

namespace Platform::Headless {

HWND CHeadlessDisplay::AdoptHostWindow(void* hostWindowId)
{
    const HWND hwnd = static_cast<HWND>(hostWindowId);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

void* CHeadlessDisplay::GetNativeWindowId(HWND hwnd)
{
    return IsWindow(hwnd) ? hwnd : nullptr;
}

} // namespace Platform::Headless
