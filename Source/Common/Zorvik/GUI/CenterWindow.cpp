#include "Zorvik/GUI/CenterWindow.h"

#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/IWindow.h"

#include "Platform/Win32/WindowGeometry.h"

namespace Zorvik::GUI {

void CenterWindow(IWindow& window)
{
    const Core::C2DSize size = window.GetSize();
    Core::C2DPoint position;
    Platform::RECT ownerRect;
    if (const Platform::HWND owner = window.GetTopLevelWindow(); owner != nullptr && Platform::GetWindowRect(owner, &ownerRect)) {
        position.x = ownerRect.left + (ownerRect.right - ownerRect.left - size.width) / 2;
        position.y = ownerRect.top + (ownerRect.bottom - ownerRect.top - size.height) / 2;
    } else {
        position.x = (Platform::GetSystemMetrics(Platform::SM_CXSCREEN) - size.width) / 2;
        position.y = (Platform::GetSystemMetrics(Platform::SM_CYSCREEN) - size.height) / 2;
    }
    window.SetPosition(FitToVirtualScreen(Core::C2DRectangle(position, size)));
}

} // namespace Zorvik::GUI
