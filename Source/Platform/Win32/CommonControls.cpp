#include "Platform/Win32/CommonControls.h"

#include "Platform/Win32/ControlInternals.h"
#include "Platform/Win32/Messages.h"

#include <mutex>

namespace Platform {

void InitCommonControls()
{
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
    const auto id = static_cast<WPARAM>(GetWindowLongPtr(control, GWLP_ID) & 0xFFFF);
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, id | (WPARAM{code} << 16), reinterpret_cast<LPARAM>(control));
}

} // namespace Platform
