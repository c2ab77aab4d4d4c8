/*
 * Creates the native window of a CWindow and ties it to the object. The protected creation
 * functions choose class, background and styles; CreateClassWindow registers the class and creates
 * the window with the object's pointer as creation parameter. While CreateWindowEx is still
 * running, ClassWindowProc receives WM_CREATE, attaches the object and runs that message through
 * it. Later messages reach the object through the procedure that Attach installs.
 */
#include "Zorvik/GUI/CWindow.h"

#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/CWin32WindowClassManager.h"
#include "Zorvik/GUI/ModuleUniqueName.h"
#include "Zorvik/GUI/Win32Utilities.h"

#include "Platform/Gdi/Brushes.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/System/Module.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

namespace {

constexpr const char* DialogClassSuffix = "_Zorvik_GUI_DialogWindowClass64_";
constexpr const char* FrameClassSuffix = "_Zorvik_GUI_FrameWindowClass_";
constexpr const char* GenericClassSuffix = "_Zorvik_GUI_GenericWindowClass_";
constexpr const char* GenericNoCloseClassSuffix = "_Zorvik_GUI_GenericWindowClass_NoClose";

} // namespace

// Two flags work by their absence: without kBorderless there is a border, without kTitleBar the
// window is a popup. So 0 gives WS_CLIPCHILDREN, WS_BORDER and WS_POPUP, while kSystemMenu with
// kTitleBar (0x30) gives WS_CLIPCHILDREN, WS_BORDER and WS_SYSMENU.
Platform::DWORD GetGenericWindowStyle(Platform::DWORD flags)
{
    Platform::DWORD style = Platform::WS_CLIPCHILDREN;
    // The system shows the maximize and minimize boxes only together with WS_SYSMENU, so each flag
    // brings it along.
    if ((flags & CWindow::kMaximizeBox) != 0)
        style |= Platform::WS_SYSMENU | Platform::WS_MAXIMIZEBOX;
    if ((flags & CWindow::kMinimizeBox) != 0)
        style |= Platform::WS_SYSMENU | Platform::WS_MINIMIZEBOX;
    if ((flags & CWindow::kBorderless) == 0)
        style |= Platform::WS_BORDER;
    if ((flags & CWindow::kSystemMenu) != 0)
        style |= Platform::WS_SYSMENU;
    if ((flags & CWindow::kTitleBar) == 0)
        style |= Platform::WS_POPUP;
    if ((flags & CWindow::kResizable) != 0)
        style |= Platform::WS_THICKFRAME;
    return style;
}

bool CWindow::CreateDialogClassWindow(Platform::HWND parent, Platform::DWORD extraStyle)
{
    return CreateClassWindow(parent, DialogClassSuffix, 0, Platform::COLOR_BTNFACE,
                             extraStyle | Platform::WS_OVERLAPPEDWINDOW | Platform::WS_CLIPCHILDREN,
                             Platform::WS_EX_TOOLWINDOW);
}

bool CWindow::CreateFrameClassWindow(Platform::HWND parent, Platform::DWORD extraStyle, Platform::DWORD exStyle)
{
    return CreateClassWindow(parent, FrameClassSuffix, 0, Platform::COLOR_WINDOW,
                             extraStyle | Platform::WS_OVERLAPPEDWINDOW | Platform::WS_CLIPCHILDREN, exStyle);
}

bool CWindow::CreateToolFrameWindow(Platform::HWND parent)
{
    return CreateClassWindow(parent, FrameClassSuffix, 0, Platform::COLOR_WINDOW,
                             Platform::WS_OVERLAPPEDWINDOW | Platform::WS_CLIPCHILDREN, Platform::WS_EX_TOOLWINDOW);
}

bool CWindow::CreateGenericClassWindow(Platform::HWND parent, Platform::DWORD flags)
{
    const bool closeBox = (flags & kCloseBox) != 0;
    // CS_NOCLOSE belongs to the class and not to the single window, and a registered class is
    // reused as it is; windows with and without a close box therefore need two classes.
    return CreateClassWindow(parent, closeBox ? GenericClassSuffix : GenericNoCloseClassSuffix,
                             closeBox ? 0 : Platform::CS_NOCLOSE, Platform::COLOR_BTNFACE, GetGenericWindowStyle(flags),
                             (flags & kFloating) != 0 ? Platform::WS_EX_TOOLWINDOW : 0);
}

// A module has no icon here, so the classes carry none.
bool CWindow::CreateClassWindow(Platform::HWND parent, const char* classSuffix, Platform::UINT classStyle,
                                int backgroundColor, Platform::DWORD style, Platform::DWORD exStyle)
{
    // Reset before the old window is destroyed, so that replacing it does not count as a close by
    // the user.
    m_closedByUser = false;
    if (m_window != nullptr)
        DestroySystemObject();
    if (parent != nullptr && IWindow::IsNullWindow(parent))
        return false;
    const Platform::HINSTANCE instance = Platform::GetCurrentModuleHandle();
    // The record points into this string, so it must live until the window is created; the class
    // manager stores its own copy of the name.
    const Core::CCharString className = MakeModuleUniqueName(instance, classSuffix);
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.style = classStyle;
    record.lpfnWndProc = &ClassWindowProc;
    record.hInstance = instance;
    record.lpszClassName = className.GetString();
    record.hbrBackground = Platform::GetSysColorBrush(backgroundColor);
    // A class registered before (by an earlier window) serves unchanged.
    CWin32WindowClassManager::GetInstance().RegisterWindowClass(record);

    if (IsShown())
        style |= Platform::WS_VISIBLE;
    if (!IsEnabled())
        style |= Platform::WS_DISABLED;
    const Core::C2DPoint position = GetPosition();
    // The raw m_size is passed because GetSize would turn an unset INT_MIN, which is
    // CW_USEDEFAULT, into 0. The last argument comes back in ClassWindowProc as lpCreateParams.
    const Platform::HWND hwnd =
        Platform::CreateWindowEx(exStyle, className.GetString(), nullptr, style, position.x, position.y, m_size.width,
                                 m_size.height, parent, nullptr, instance, this);
    // Attach sets m_window during this call, so a handle alone is not enough: the object must also
    // be bound to that very window.
    if (hwnd == nullptr || m_window != hwnd)
        return false;
    Win32::SetWindowTextString(m_window, m_title.GetString());
    Win32::SetLayeredAlpha(m_window, m_opacity);
    return true;
}

Platform::LRESULT CWindow::ClassWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                           Platform::LPARAM lParam)
{
    const auto* create = reinterpret_cast<const Platform::CREATESTRUCT*>(lParam);
    // The message is tested first, since lParam points to a CREATESTRUCT only for a creation
    // message. Messages sent before WM_CREATE get default processing.
    if (message != Platform::WM_CREATE || create == nullptr || create->lpCreateParams == nullptr)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    // The pointer was passed as a CWindow, and the cast from void must name that same type.
    auto* window = static_cast<CWindow*>(create->lpCreateParams);
    window->Attach(hwnd);
    // The new procedure only gets messages sent from now on, so WM_CREATE is handed to the object
    // here.
    CWin32NativeEvent event(hwnd, message, wParam, lParam);
    window->ProcessEvent(event);
    return event.GetResult();
}

} // namespace Zorvik::GUI
