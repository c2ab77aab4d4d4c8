/*
 * Decides whether a key belongs to the widget by sending its default procedure a WM_GETDLGCODE
 * query and matching the returned bits against the key.
 */
#include "Zorvik/GUI/CNativeEventTargets.h"

#include "Zorvik/GUI/CWin32NativeEvent.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowConstants.h"

namespace Zorvik::GUI {

// The window's own procedure tells which keys it takes, as it tells a dialog.
bool CNativeKeyboardTarget::WantsKey(const IKeyEvent& event)
{
    const INativeEvent& native = event.GetNativeEvent();
    // A separate query reuses the window and the key's wParam, so the answer does not land in the
    // original event.
    CWin32NativeEvent query(native.GetSystemObject(), Platform::WM_GETDLGCODE, native.GetWParam(), 0);
    m_windowProc.CallDefaultWindowProc(query);
    const Platform::LRESULT code = query.GetResult();
    if ((code & Platform::DLGC_WANTALLKEYS) != 0)
        return true;
    const IKeyEvent::EKey key = event.GetKey();
    // With this bit, every key but Return, Escape and Tab is taken, arrows included, without
    // checking DLGC_WANTCHARS or DLGC_WANTARROWS. DLGC_HASSETSEL alone gives true for Left and
    // false for Tab.
    if ((code & Platform::DLGC_HASSETSEL) != 0) {
        if (key == IKeyEvent::kKeyReturn || key == IKeyEvent::kKeyEscape)
            return false;
        return key != IKeyEvent::kKeyTab || (code & Platform::DLGC_WANTTAB) != 0;
    }
    switch (key) {
    case IKeyEvent::kKeyCharacter:
        return (code & Platform::DLGC_WANTCHARS) != 0;
    case IKeyEvent::kKeyReturn:
        return (code & Platform::DLGC_DEFPUSHBUTTON) != 0;
    case IKeyEvent::kKeySpace:
        return (code & (Platform::DLGC_DEFPUSHBUTTON | Platform::DLGC_UNDEFPUSHBUTTON | Platform::DLGC_RADIOBUTTON
                        | Platform::DLGC_BUTTON))
            != 0;
    case IKeyEvent::kKeyTab:
        return (code & Platform::DLGC_WANTTAB) != 0;
    case IKeyEvent::kKeyUp:
    case IKeyEvent::kKeyDown:
    case IKeyEvent::kKeyLeft:
    case IKeyEvent::kKeyRight:
        return (code & Platform::DLGC_WANTARROWS) != 0;
    // Escape ends here too, so only DLGC_WANTALLKEYS can claim it.
    default:
        return false;
    }
}

} // namespace Zorvik::GUI
