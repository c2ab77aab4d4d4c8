/*
 * Subclasses a native window and leads each of its messages through PreProcessEvent, the virtual
 * HandleEvent and PostProcessEvent, which raises the change events. Attach binds handle and
 * object, Detach undoes this, and the base handler detaches at WM_NCDESTROY. Callbacks may delete
 * the object midway, so ProcessEvent, PostProcessEvent and RunModal hold their own reference to
 * the alive flag and test it before they touch members again. RunModal adds a message loop that
 * lasts until the window goes, EndModal is called or the loop is cancelled.
 */
#include "Zorvik/GUI/CWindowBase.h"

#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/IButton.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/GUI/WindowProperties.h"
#include "Zorvik/GUI/NativeWindowPlumbing.h"

#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <climits>

namespace Zorvik::GUI {

namespace {

constexpr Platform::WPARAM SC_CLOSE = 0xF060;

int ZeroWhenUnset(int value)
{
    // INT_MIN is the mark of a component never set and must not reach callers as a size: (INT_MIN,
    // 300) reads as (0, 300).
    return value == INT_MIN ? 0 : value;
}

} // namespace

// An unset component is CW_USEDEFAULT, which leaves the size to the system at creation.
CWindowBase::CWindowBase() : m_timerProvider(*this)
{
    m_size = Core::C2DSize(INT_MIN, INT_MIN);
}

CWindowBase::~CWindowBase()
{
    *m_alive = false;
    // The alive flag has fallen first, so that functions further up the stack, which hold a
    // reference to it, stop using the object.
    m_modalLoopRunning = false;
    if (m_modal) {
        m_modal = false;
        // The owner is enabled before the window is destroyed; the system does not activate a
        // disabled owner, and some other window would come to the front.
        if (Platform::HWND owner = Platform::GetWindow(m_window, Platform::GW_OWNER))
            Platform::EnableWindow(owner, true);
    }
    // Detach clears m_window, so the handle is kept for DestroyWindow. Detaching comes first
    // because DestroyWindow sends messages at once, and they must go to the restored procedure
    // instead of an object half destroyed.
    const Platform::HWND window = m_window;
    Detach();
    if (window != nullptr)
        Platform::DestroyWindow(window);
    m_content.Set(nullptr, 1);
}

void CWindowBase::Attach(Platform::HWND hwnd)
{
    IWidget* widget = GetWidgetOfWindow(hwnd);
    // Content set before the window existed is kept; otherwise the window's own widget becomes the
    // content, not owned.
    if (m_content.Get() == nullptr && widget != nullptr)
        SetContent(widget, false);
    const auto previous = reinterpret_cast<Platform::WNDPROC>(Platform::SetWindowLongPtr(
        hwnd, Platform::GWLP_WNDPROC, reinterpret_cast<Platform::LONG_PTR>(&SubclassWindowProc)));
    SetWindowBaseOfWindow(hwnd, this);
    // If the window is subclassed already, the procedure returned is SubclassWindowProc itself;
    // storing it would make default processing call itself without end.
    if (previous != &SubclassWindowProc)
        m_previousProcedure = previous;
    m_window = hwnd;
    m_threadInvoker.SetTargetWindow(hwnd);
}

void CWindowBase::DetachContent()
{
    IWidget* content = m_content.Get();
    if (content == nullptr)
        return;
    if (m_followingContent) {
        content->GetSizeChangedEvent().RemoveListener(&m_fitToContentCommand);
        m_followingContent = false;
    }
    // The window's own client area stands for the content only while the window lives.
    if (m_window != nullptr && content->GetSystemObject() == m_window)
        m_content.Set(nullptr, 1);
}

void CWindowBase::Detach()
{
    DetachContent();
    if (Platform::IsWindow(m_window)) {
        Platform::SetWindowLongPtr(m_window, Platform::GWLP_WNDPROC, reinterpret_cast<Platform::LONG_PTR>(m_previousProcedure));
        // The property is cleared only while it still names this object, so another object's
        // binding stays intact.
        if (GetWindowBaseOfWindow(m_window) == this)
            SetWindowBaseOfWindow(m_window, nullptr);
    }
    m_window = nullptr;
    m_threadInvoker.SetTargetWindow(nullptr);
    // Without a window the commands left over have nowhere to run. Those pending when the window
    // is destroyed were flushed earlier, at WM_DESTROY.
    m_threadInvoker.DiscardPendingCommands();
}

Platform::LRESULT CWindowBase::SubclassWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                                  Platform::LPARAM lParam)
{
    CWindowBase* window = GetWindowBaseOfWindow(hwnd);
    if (window == nullptr || window->m_window != hwnd)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    CWin32NativeEvent event(hwnd, message, wParam, lParam);
    window->ProcessEvent(event);
    return event.GetResult();
}

bool CWindowBase::IsWindowThread()
{
    return m_threadInvoker.IsInvokerThread();
}

void CWindowBase::ProcessEvent(INativeEvent& event)
{
    // The local reference keeps the flag readable after the object is deleted. A false from the
    // pre-processing skips only the handler; the post-processing still runs.
    const std::shared_ptr<bool> alive = m_alive;
    Core::CEventProvider* notification = nullptr;
    const bool goesOn = PreProcessEvent(event, notification);
    if (!*alive)
        return;
    if (goesOn)
        HandleEvent(event);
    if (*alive)
        PostProcessEvent(event, notification);
}

void CWindowBase::HandleEvent(INativeEvent& event)
{
    if (event.GetMessage() != Platform::WM_NCDESTROY) {
        CallDefaultWindowProc(event);
        return;
    }
    // This is the last message a window gets. The object lets go first, then hands the message to
    // the earlier procedure directly, because CallDefaultWindowProc works with m_window, which
    // Detach clears.
    const Platform::WNDPROC procedure = m_previousProcedure != nullptr ? m_previousProcedure : &Platform::DefWindowProc;
    Detach();
    event.SetResult(Platform::CallWindowProc(procedure, event.GetSystemObject(), event.GetMessage(), event.GetWParam(),
                                             event.GetLParam()));
    // Cleared only now, since Detach needs the value to restore the window's procedure.
    m_previousProcedure = nullptr;
}

void CWindowBase::CallDefaultWindowProc(INativeEvent& event)
{
    CallPreviousWindowProc(m_window, m_previousProcedure, event);
}

bool CWindowBase::PreProcessEvent(INativeEvent& event, Core::CEventProvider*& notification)
{
    switch (event.GetMessage()) {
    case Platform::WM_DESTROY:
        m_threadInvoker.FlushPendingCommands();
        return true;
    case Platform::WM_MOVE:
    case Platform::WM_SIZE:
        GetSize();
        GetPosition();
        if (IWidget* content = m_content.Get())
            content->SetSize(GetClientSize());
        return true;
    case Platform::WM_ENABLE:
        // The event is raised only on a real change, and after the handler has run: a wParam of 1
        // while m_enabled is false hands it on, the same message while it is true does not.
        if (const bool enabled = event.GetWParam() == 1; enabled != m_enabled) {
            m_enabled = enabled;
            notification = &m_enableChangedEvent;
        }
        return true;
    case Platform::WM_CLOSE:
        if (!m_hideOnClose)
            return true;
        // A hidden window is not destroyed, so the modal state must be lifted here, before it
        // disappears. The handler is skipped, yet PostProcessEvent still announces the close:
        // after SC_CLOSE the result 1 keeps m_closedByUser, and NotifyClosed raises the close
        // event and then the destroy event.
        EndModal();
        SetModal(false);
        Show(false);
        event.SetResult(1);
        return false;
    case Platform::WM_NCDESTROY:
        SetModal(false);
        DetachContent();
        return true;
    case Platform::WM_KEYDOWN:
        if (event.GetWParam() == static_cast<Platform::WPARAM>(Platform::VK_RETURN)) {
            if (IButton* button = m_defaultButtonManager.GetDefaultButton()) {
                // The click may delete this object, so nothing here touches a member afterwards;
                // ProcessEvent looks at the alive flag next.
                button->Click();
                return false;
            }
        } else if (event.GetWParam() == static_cast<Platform::WPARAM>(Platform::VK_ESCAPE) && m_closeOnEscape) {
            // Set before the window is destroyed, because NotifyClosed reads it during WM_DESTROY
            // to decide whether the close event comes first.
            m_closedByUser = true;
            DestroySystemObject();
            return false;
        }
        return true;
    case Platform::WM_SYSCOMMAND:
        // The system uses the low four bits itself, so they are masked off: 0xF063 counts as
        // 0xF060. Any other system command resets the flag.
        m_closedByUser = (event.GetWParam() & 0xFFF0) == SC_CLOSE;
        return true;
    case Platform::WM_TIMER:
        m_timerProvider.OnTimer(event.GetWParam());
        return true;
    case CWin32ThreadInvokerBase::InvokeMessage:
        return PassesInvokerMessage(GetThreadInvoker(), m_threadInvoker, event);
    default:
        return true;
    }
}

bool CWindowBase::NotifyClosed(const std::shared_ptr<bool>& alive)
{
    if (m_closedByUser) {
        m_closeEvent.Notify();
        if (!*alive)
            return false;
    }
    m_destroyEvent.Notify();
    if (!*alive)
        return false;
    m_closedByUser = false;
    return true;
}

void CWindowBase::PostProcessEvent(INativeEvent& event, Core::CEventProvider* notification)
{
    const std::shared_ptr<bool> alive = m_alive;
    if (notification != nullptr) {
        notification->Notify();
        if (!*alive)
            return;
    }
    bool goesOn = true;
    switch (event.GetMessage()) {
    case Platform::WM_CREATE:
        // Window timers end with their window, and this object may create one window after
        // another.
        m_timerProvider.RearmTimers();
        m_createEvent.Notify();
        goesOn = *alive;
        break;
    case Platform::WM_DESTROY:
        goesOn = NotifyClosed(alive);
        break;
    case Platform::WM_CLOSE:
        if (event.GetResult() == 0)
            m_closedByUser = false;
        // A window that default processing destroyed was announced at WM_DESTROY already,
        // and its object may be gone with it: only a window that stays (hidden) is announced here.
        if (m_window != nullptr)
            goesOn = NotifyClosed(alive);
        break;
    case Platform::WM_MOVE:
        m_moveEvent.Notify();
        goesOn = *alive;
        break;
    case Platform::WM_SIZE:
        m_sizeChangedEvent.Notify();
        goesOn = *alive;
        break;
    case Platform::WM_SETFOCUS:
    case Platform::WM_KILLFOCUS:
        m_focusChangedEvent.Notify();
        goesOn = *alive;
        break;
    default:
        break;
    }
    // The general event comes last, after the specific one, and only if no listener has deleted
    // the object.
    if (!goesOn)
        return;
    CWin32NativeEvent copy(event);
    m_eventReceivedEvent.Notify(copy);
}

Core::C2DSize CWindowBase::GetSize() const
{
    if (m_window != nullptr)
        return CWindowRoot::GetSize();
    return Core::C2DSize(ZeroWhenUnset(m_size.width), ZeroWhenUnset(m_size.height));
}

Core::C2DSize CWindowBase::GetClientSize() const
{
    if (m_window != nullptr)
        return CWindowRoot::GetClientSize();
    return Core::C2DSize(ZeroWhenUnset(m_size.width), ZeroWhenUnset(m_size.height));
}

void CWindowBase::ApplyShow()
{
    if (m_window != nullptr)
        Platform::ShowWindow(m_window, m_shown ? Platform::SW_SHOWNORMAL : Platform::SW_HIDE);
}

void CWindowBase::ApplyEnable()
{
    if (m_window != nullptr)
        Platform::EnableWindow(m_window, m_enabled);
}

void CWindowBase::Show(bool show)
{
    ChangeWindowState(*this, m_shown, show, &CWindowBase::ApplyShow, m_window, m_threadInvoker, m_visibilityChangedEvent);
}

void CWindowBase::Enable(bool enable)
{
    ChangeWindowState(*this, m_enabled, enable, &CWindowBase::ApplyEnable, m_window, m_threadInvoker, m_enableChangedEvent);
}

void CWindowBase::SetContent(IWidget* content, bool owned)
{
    // The listener is removed while m_content still holds the old content; after Set it could no
    // longer be reached from here.
    if (IWidget* current = m_content.Get(); current != nullptr && m_followingContent) {
        current->GetSizeChangedEvent().RemoveListener(&m_fitToContentCommand);
        m_followingContent = false;
    }
    m_content.Set(content, owned ? 1 : 0);
    if (content == nullptr)
        return;
    // Without a window only the subscription below is made. Attach relies on this, as it calls
    // SetContent before it stores m_window.
    if (m_window != nullptr) {
        IWidget* own = GetWidgetOfWindow(m_window);
        if (own != nullptr && own != content)
            content->SetParent(*own);
        m_fitToContentCommand.Execute();
    }
    content->GetSizeChangedEvent().AddListener(&m_fitToContentCommand);
    m_followingContent = true;
}

void CWindowBase::SetOwner(Platform::HWND owner)
{
    if (m_window != nullptr)
        Platform::SetWindowLongPtr(m_window, Platform::GWLP_HWNDPARENT, reinterpret_cast<Platform::LONG_PTR>(owner));
}

void CWindowBase::SetModal(bool modal)
{
    // Repeated calls must not touch the owner. WM_CLOSE and WM_NCDESTROY both end with
    // SetModal(false), and an owner that RunModal disabled stays disabled through them, because
    // RunModal does not set m_modal.
    if (modal == m_modal)
        return;
    m_modal = modal;
    if (Platform::HWND owner = Platform::GetWindow(m_window, Platform::GW_OWNER))
        Platform::EnableWindow(owner, !modal);
}

// The loop serves every window of the thread. The object may be deleted by what it dispatches:
// the owner is put back from what the loop keeps itself.
void CWindowBase::RunModal(bool disableOwner)
{
    const std::shared_ptr<bool> alive = m_alive;
    const Platform::HWND owner = Platform::GetWindow(m_window, Platform::GW_OWNER);
    const bool handlesOwner = owner != nullptr && disableOwner;
    bool ownerWasEnabled = false;
    if (handlesOwner) {
        // An owner that was disabled already, by an outer modal window for instance, is put back
        // as disabled.
        ownerWasEnabled = Platform::IsWindowEnabled(owner);
        Platform::EnableWindow(owner, false);
    }
    m_modalLoopRunning = true;
    const Platform::CModalLoop loop(m_window);
    // The alive flag is tested first: once it is false, the members after it must not be read.
    const auto running = [&] { return *alive && m_window != nullptr && m_modalLoopRunning && !loop.IsCancelled(); };
    while (running()) {
        Platform::MSG msg;
        // The condition is checked again for each message, since the one just dispatched may have
        // ended the loop or deleted the object. The null window takes in messages for every window
        // of the thread.
        while (running() && Platform::PeekMessage(&msg, nullptr, 0, 0, Platform::PM_REMOVE)) {
            Platform::TranslateMessage(&msg);
            Platform::DispatchMessage(&msg);
        }
        // Without this test, a loop ended by the last message would still block here until another
        // message came.
        if (running())
            Platform::WaitMessage();
    }
    if (*alive)
        m_modalLoopRunning = false;
    // Only local values are used from here on, so the owner is restored even when the object is
    // gone.
    if (handlesOwner) {
        Platform::EnableWindow(owner, ownerWasEnabled);
        Platform::SetFocus(owner);
    }
}

} // namespace Zorvik::GUI
