#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"

namespace Platform {

// WM_PRINT: the window draws itself into the given device context: its background
// (WM_ERASEBKGND), its client area (WM_PRINTCLIENT), then, with PRF_CHILDREN, its visible child
// windows from the bottom up, each at its place. There is no frame to draw here.
LRESULT DefaultPrintProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PRINT)
        return 0;
    const auto dc = reinterpret_cast<HDC>(wParam);
    const auto flags = static_cast<UINT>(lParam);
    if ((flags & PRF_CHECKVISIBLE) != 0 && !IsWindowVisible(hwnd))
        return 0;
    if ((flags & PRF_ERASEBKGND) != 0)
        SendMessage(hwnd, WM_ERASEBKGND, wParam, 0);
    if ((flags & PRF_CLIENT) != 0)
        SendMessage(hwnd, WM_PRINTCLIENT, wParam, static_cast<LPARAM>(flags));
    if ((flags & PRF_CHILDREN) == 0)
        return 0;
    std::vector<HWND> children = CWindowTable::GetInstance().GetZOrderedSiblings(hwnd);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!IsWindowVisible(*it))
            continue;
        POINT corner{0, 0};
        MapWindowPoints(*it, hwnd, &corner, 1);
        SaveDC(dc);
        OffsetViewportOrgEx(dc, corner.x, corner.y, nullptr);
        SendMessage(*it, WM_PRINT, wParam, static_cast<LPARAM>(flags | PRF_CHECKVISIBLE));
        RestoreDC(dc, -1);
    }
    return 0;
}

} // namespace Platform
