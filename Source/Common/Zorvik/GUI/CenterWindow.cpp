/*
 * Computes a window's top-left corner from its size and from the rectangle of its owner or the
 * screen, then moves it with SetPosition. Both functions pass the wanted rectangle through
 * FitToVirtualScreen first. PlaceBesideOwner falls back to CenterWindow when the owner is missing
 * or its rectangle can't be read.
 */
#include "Zorvik/GUI/CenterWindow.h"

#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/IWindow.h"

#include "Platform/Win32/WindowGeometry.h"

namespace Zorvik::GUI {

namespace {

// The room between a window placed beside its owner and the owner.
constexpr int kBesideGap = 8;

} // namespace

void CenterWindow(IWindow& window)
{
    const Core::C2DSize size = window.GetSize();
    Core::C2DPoint position;
    Platform::RECT ownerRect;
    if (const Platform::HWND owner = window.GetTopLevelWindow(); owner != nullptr && Platform::GetWindowRect(owner, &ownerRect)) {
        // Half the spare room goes on each side: an owner from 100 to 900 and a width of 300 give
        // 100 + (800 - 300) / 2 = 350. A window wider than its owner gets a negative share and
        // sticks out on both sides.
        position.x = ownerRect.left + (ownerRect.right - ownerRect.left - size.width) / 2;
        position.y = ownerRect.top + (ownerRect.bottom - ownerRect.top - size.height) / 2;
    } else {
        // These metrics describe the primary screen, whose origin is 0, 0, so no offset is added.
        position.x = (Platform::GetSystemMetrics(Platform::SM_CXSCREEN) - size.width) / 2;
        position.y = (Platform::GetSystemMetrics(Platform::SM_CYSCREEN) - size.height) / 2;
    }
    window.SetPosition(FitToVirtualScreen(Core::C2DRectangle(position, size)));
}

void PlaceBesideOwner(IWindow& window)
{
    Platform::RECT ownerRect;
    const Platform::HWND owner = window.GetTopLevelWindow();
    if (owner == nullptr || !Platform::GetWindowRect(owner, &ownerRect)) {
        CenterWindow(window);
        return;
    }
    const Core::C2DSize size = window.GetSize();
    // Can be negative, when a monitor stands to the left of the primary one.
    const int screenLeft = Platform::GetSystemMetrics(Platform::SM_XVIRTUALSCREEN);
    const int screenRight = screenLeft + Platform::GetSystemMetrics(Platform::SM_CXVIRTUALSCREEN);
    Core::C2DPoint position(ownerRect.right + kBesideGap, ownerRect.top);
    // Changes side only if the right lacks room and the left has enough. With a screen from 0 to
    // 1920, an owner from 1000 to 1600 and a width of 400, 1608 + 400 passes 1920, so x becomes
    // 1000 - 8 - 400 = 592. If neither side has room, the right-hand position stays.
    if (position.x + size.width > screenRight && ownerRect.left - kBesideGap - size.width >= screenLeft)
        position.x = ownerRect.left - kBesideGap - size.width;
    window.SetPosition(FitToVirtualScreen(Core::C2DRectangle(position, size)));
}

} // namespace Zorvik::GUI
