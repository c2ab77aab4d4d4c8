#include "Platform/Win32/CommonControls.h"

#include "Platform/Win32/ControlInternals.h"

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

} // namespace Platform
