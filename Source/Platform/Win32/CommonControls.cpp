/*
 * Registers the window classes of the common controls, once for the whole process, and holds the
 * small answers that their window procedures share: the WM_COMMAND to the parent and the replies
 * to WM_SETFONT and WM_GETFONT.
 */
#include "Platform/Win32/CommonControls.h"

#include "Platform/Win32/ControlInternals.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"

#include <mutex>

namespace Platform {

void InitCommonControls()
{
    // Callers on other threads wait here until the first has registered the classes.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterButtonClass();
        RegisterTabControlClass();
        RegisterComboBoxClass();
        RegisterEditClass();
        RegisterTooltipClass();
    });
}

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (init == nullptr)
        return false;
    InitCommonControls();
    return true;
}

void NotifyParent(HWND control, WORD code)
{
    // Identifier 5 with EN_CHANGE (0x0300) makes wParam 0x03000005; the mask keeps a larger
    // identifier out of the code's half.
    const auto id = static_cast<WPARAM>(GetWindowLongPtr(control, GWLP_ID) & 0xFFFF);
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, id | (WPARAM{code} << 16), reinterpret_cast<LPARAM>(control));
}

LRESULT SetControlFont(HWND control, HFONT& kept, WPARAM font, LPARAM redraw)
{
    kept = reinterpret_cast<HFONT>(font);
    if (redraw != 0)
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE);
    return 0;
}

LRESULT GetControlFont(HFONT kept)
{
    return reinterpret_cast<LRESULT>(kept != nullptr ? kept : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

} // namespace Platform
