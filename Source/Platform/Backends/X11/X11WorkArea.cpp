#include "Platform/Backends/X11/X11WorkArea.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"

#include <algorithm>

#include <X11/Xatom.h>

namespace Platform::X11 {

RECT ReadWorkArea(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    RECT area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &left, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count >= 4) {
        // Format 32 comes as longs.
        const auto* values = reinterpret_cast<const long*>(data);
        if (values[2] > 0 && values[3] > 0)
            area = RECT{static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[0] + values[2]),
                        static_cast<LONG>(values[1] + values[3])};
    }
    if (data != nullptr)
        XFree(data);
    return area;
}

RECT FindOwnerArea(HWND owner)
{
    RECT area{};
    GetWindowRect(owner, &area);
    const CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    if (connection == nullptr || !connection->IsHostWindow(owner))
        return area;
    for (const HWND child : CWindowTable::GetInstance().GetChildren(owner)) {
        // The windows it owns (a box, a hosted plug-in's editor) are listed too, but stand over it:
        // counted, a window wider than its owner would push itself off the owner's centre.
        RECT rect{};
        if (GetChildParent(child) != owner || !GetWindowRect(child, &rect))
            continue;
        area.right = std::max(area.right, rect.right);
        area.bottom = std::max(area.bottom, rect.bottom);
    }
    return area;
}

POINT PlaceOverOwner(Display* display, HWND owner, int outerWidth, int outerHeight)
{
    const RECT work = ReadWorkArea(display);
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner != nullptr)
        around = FindOwnerArea(owner);
    const int centredX = around.left + (around.right - around.left - outerWidth) / 2;
    const int centredY = around.top + (around.bottom - around.top - outerHeight) / 2;
    return POINT{std::max<int>(work.left, std::min<int>(centredX, work.right - outerWidth)),
                 std::max<int>(work.top, std::min<int>(centredY, work.bottom - outerHeight))};
}

HWND FindDialogOwner(HWND owner)
{
    if (owner != nullptr)
        return owner;
    const HWND active = GetActiveWindow();
    return active != nullptr && IsWindowVisible(active) ? active : nullptr;
}

} // namespace Platform::X11
