#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// Runs commands on the thread that constructs it, through a hidden, disabled child window of
// its own under a given parent. Its window class is named after the module instance, so that two
// copies of the module in one process keep apart.
class CWin32ThreadInvoker : public CWin32ThreadInvokerBase {
public:
    explicit CWin32ThreadInvoker(Platform::HWND parent);
    // Destroys the window, then the commands still pending without running them.
    ~CWin32ThreadInvoker() override;

    // Creates the window under the parent when there is none yet; null destroys it.
    void SetParentWindow(Platform::HWND parent);

    // The module-unique name with the suffix "_Zorvik_GUI_ThreadInvokerWindow64_".
    static Core::CCharString GetWindowClassName(Platform::HINSTANCE instance);

private:
    void CreateInvokerWindow(Platform::HWND parent);
    static Platform::LRESULT WindowProcedure(Platform::HWND window, Platform::UINT message, Platform::WPARAM wParam,
                                             Platform::LPARAM lParam);
};

} // namespace Zorvik::GUI
