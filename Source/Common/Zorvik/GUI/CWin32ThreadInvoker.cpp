/*
 * Gives the base invoker a window of its own to send and post to. Creation registers the class,
 * passes the invoker as creation parameter and binds the new window as target; the window
 * procedure stores that pointer on WM_CREATE and later uses it to hand invoke messages to
 * RunPendingCommand. Commands therefore run on the thread that created the window, which has to
 * dispatch messages.
 */
#include "Zorvik/GUI/CWin32ThreadInvoker.h"

#include "Zorvik/GUI/CWin32WindowClassManager.h"
#include "Zorvik/GUI/ModuleUniqueName.h"

#include "Platform/System/Module.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

CWin32ThreadInvoker::CWin32ThreadInvoker(Platform::HWND parent) : CWin32ThreadInvokerBase(nullptr)
{
    CreateInvokerWindow(parent);
}

CWin32ThreadInvoker::~CWin32ThreadInvoker()
{
    // The window goes first, while the invoker its user data points to still exists. Windows lets
    // only the creating thread destroy a window, so the invoker has to be destroyed on that
    // thread.
    SetParentWindow(nullptr);
}

Core::CCharString CWin32ThreadInvoker::GetWindowClassName(Platform::HINSTANCE instance)
{
    return MakeModuleUniqueName(instance, "_Zorvik_GUI_ThreadInvokerWindow64_");
}

void CWin32ThreadInvoker::SetParentWindow(Platform::HWND parent)
{
    const Platform::HWND window = GetTargetWindow();
    if (parent == nullptr) {
        if (window != nullptr) {
            Platform::DestroyWindow(window);
            SetTargetWindow(nullptr);
        }
        return;
    }
    // An existing window stays under its old parent. If an earlier creation failed, the target is
    // still null and this call tries again.
    if (window == nullptr)
        CreateInvokerWindow(parent);
}

void CWin32ThreadInvoker::CreateInvokerWindow(Platform::HWND parent)
{
    // Without a parent the target stays null, and InvokeSync and InvokeAsync refuse commands.
    if (parent == nullptr)
        return;
    const Core::CCharString className = GetWindowClassName(Platform::GetCurrentModuleHandle());
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(Platform::WNDCLASSEX);
    record.style = 0;
    record.lpfnWndProc = &CWin32ThreadInvoker::WindowProcedure;
    record.hInstance = Platform::GetCurrentModuleHandle();
    record.lpszClassName = className.GetString();
    // Registered before every creation; when the class exists already, the existing one serves.
    CWin32WindowClassManager::GetInstance().RegisterWindowClass(record);
    // The window procedure keeps the invoker, given as the creation parameter, in the window.
    SetTargetWindow(Platform::CreateWindowEx(0, className.GetString(), "", Platform::WS_DISABLED, 0, 0, 0, 0, parent,
                                       nullptr, Platform::GetCurrentModuleHandle(), static_cast<CWin32ThreadInvokerBase*>(this)));
}

Platform::LRESULT CWin32ThreadInvoker::WindowProcedure(Platform::HWND window, Platform::UINT message,
                                                       Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    if (message == Platform::WM_CREATE) {
        const auto* create = reinterpret_cast<const Platform::CREATESTRUCT*>(lParam);
        // Messages that arrive before WM_CREATE, such as WM_NCCREATE, still find 0 here, hence the
        // null test below. The pointer was passed as CWin32ThreadInvokerBase* and must be read
        // back as that same type, since it travels untyped.
        Platform::SetWindowLongPtr(window, Platform::GWLP_USERDATA,
                                   reinterpret_cast<Platform::LONG_PTR>(create->lpCreateParams));
    } else if (message == InvokeMessage) {
        auto* invoker =
            reinterpret_cast<CWin32ThreadInvokerBase*>(Platform::GetWindowLongPtr(window, Platform::GWLP_USERDATA));
        if (invoker != nullptr)
            invoker->RunPendingCommand(wParam, lParam);
    }
    // Invoke messages end here too: their result tells the sender nothing, as InvokeSync judges
    // success by whether the entry has left the pending set.
    return Platform::DefWindowProc(window, message, wParam, lParam);
}

} // namespace Zorvik::GUI
