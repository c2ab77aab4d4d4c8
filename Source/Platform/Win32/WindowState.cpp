/*
 * Keeps what a window shows and receives: visibility, enabled state, layered alpha, text, and the
 * focus, activation and capture of its thread. Style bits live in CWindowTable, while the three
 * input handles live in one record per thread, guarded by a mutex. Changing such a handle means
 * reading a copy of the record, writing the new value, then sending messages with no lock held. A
 * handler may therefore call back in and move the state, so SetFocus and SetActiveWindow read the
 * record again after sending.
 */
#include "Platform/Win32/WindowState.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/CInputRouter.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

// Focus, activation and capture of one thread.
struct CThreadFocus {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

// Not recursive, so it is released before a message is sent: a handler that calls SetFocus or
// GetCapture locks it again on the same thread.
std::mutex focusMutex;
std::map<DWORD, CThreadFocus> threadFocus;

// Gives a copy, which may go stale as soon as a message is sent. A thread asking for the first
// time gets a record with three null handles.
CThreadFocus ReadFocus()
{
    std::lock_guard lock(focusMutex);
    return threadFocus[GetCurrentThreadId()];
}

template <typename F>
void ChangeFocus(F&& change)
{
    std::lock_guard lock(focusMutex);
    change(threadFocus[GetCurrentThreadId()]);
}

bool IsOwnWindow(HWND hwnd)
{
    return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

// A dead handle gives 0, which reads as hidden, enabled and top-level, so callers that must tell
// the difference ask IsWindow too.
DWORD ReadStyle(HWND hwnd)
{
    DWORD style = 0;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { style = window.style; });
    return style;
}

} // namespace

void ResetThreadFocus()
{
    std::lock_guard lock(focusMutex);
    threadFocus.clear();
}

// DestroyWindow calls this before the handle leaves the table. The records of all threads are
// searched, and no message goes out, since the window has had its WM_NCDESTROY.
void ForgetWindowInput(HWND hwnd)
{
    CInputRouter::GetInstance().Forget(hwnd);
    std::lock_guard lock(focusMutex);
    for (auto& [thread, focus] : threadFocus) {
        if (focus.focus == hwnd)
            focus.focus = nullptr;
        if (focus.active == hwnd)
            focus.active = nullptr;
        if (focus.capture == hwnd)
            focus.capture = nullptr;
    }
}

bool ShowWindow(HWND hwnd, int command)
{
    const bool wasVisible = (ReadStyle(hwnd) & WS_VISIBLE) != 0;
    if (!IsWindow(hwnd))
        return false;
    const bool show = command != SW_HIDE;
    if (show != wasVisible)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
                         | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    const bool activate = command == SW_SHOWNORMAL || command == SW_SHOW;
    if (show && activate && (ReadStyle(hwnd) & WS_CHILD) == 0 && IsOwnWindow(hwnd))
        SetActiveWindow(hwnd);
    return wasVisible;
}

// One hold of the table's lock for the whole way up: widgets ask this with every mouse event.
bool IsWindowVisible(HWND hwnd)
{
    bool visible = false;
    // The callback answers the next window to look at, or null to stop. A visible child in a
    // hidden parent sets true, then the parent overwrites it with false and ends the walk. A
    // top-level window stops it too, so its owner's visibility does not count.
    const bool alive = CWindowTable::GetInstance().AccessChain(hwnd, [&visible](const CWindow& window) {
        visible = (window.style & WS_VISIBLE) != 0;
        return visible && (window.style & WS_CHILD) != 0 ? window.parent : nullptr;
    });
    return alive && visible;
}

bool EnableWindow(HWND hwnd, bool enable)
{
    bool wasDisabled = false;
    bool changed = false;
    if (!CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
            wasDisabled = (window.style & WS_DISABLED) != 0;
            // The two flags have opposite senses, so equal means changed: a disabled window (true)
            // being enabled (true) changes, an enabled one (false) being enabled (true) does not.
            changed = wasDisabled == enable;
            if (enable)
                window.style &= ~WS_DISABLED;
            else
                window.style |= WS_DISABLED;
        }))
        return false;
    if (!changed)
        return wasDisabled;
    // A disabled window keeps neither the keyboard nor the mouse.
    if (!enable) {
        const CThreadFocus focus = ReadFocus();
        if (focus.focus == hwnd || IsChild(hwnd, focus.focus))
            SetFocus(nullptr);
        if (focus.capture == hwnd || IsChild(hwnd, focus.capture))
            ReleaseCapture();
    }
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd)
{
    return IsWindow(hwnd) && (ReadStyle(hwnd) & WS_DISABLED) == 0;
}

HWND SetFocus(HWND hwnd)
{
    if (hwnd != nullptr && !IsOwnWindow(hwnd)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const HWND previous = ReadFocus().focus;
    if (hwnd == previous)
        return previous;
    if (hwnd != nullptr) {
        const HWND topLevel = GetTopLevelAncestor(hwnd);
        if (topLevel != ReadFocus().active && IsOwnWindow(topLevel))
            SetActiveWindow(topLevel);
        // Activation may have moved the focus already.
        if (ReadFocus().focus == hwnd)
            return previous;
    }
    // Read again because activation may have moved the focus: WM_KILLFOCUS goes to the window
    // holding it now, while the caller is told the one from before activation.
    const HWND current = ReadFocus().focus;
    ChangeFocus([&](CThreadFocus& focus) { focus.focus = hwnd; });
    if (current != nullptr && IsWindow(current))
        SendMessage(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have given the focus to another window, and then hwnd must not
    // be told that it has it.
    if (hwnd != nullptr && ReadFocus().focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    return previous;
}

HWND GetFocus()
{
    return ReadFocus().focus;
}

HWND SetActiveWindow(HWND hwnd)
{
    if (hwnd != nullptr && (!IsOwnWindow(hwnd) || (ReadStyle(hwnd) & WS_CHILD) != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND previous = ReadFocus().active;
    if (hwnd == previous)
        return previous;
    ChangeFocus([&](CThreadFocus& focus) { focus.active = hwnd; });
    if (previous != nullptr && IsWindow(previous))
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    const HWND focus = ReadFocus().focus;
    if (hwnd == nullptr && focus != nullptr)
        SetFocus(nullptr);
    else if (hwnd != nullptr)
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    return previous;
}

HWND GetActiveWindow()
{
    return ReadFocus().active;
}

bool SetForegroundWindow(HWND hwnd)
{
    // Answers whether the window exists, not whether it was activated; a child stands for its
    // top-level window.
    return IsWindow(hwnd) && (SetActiveWindow(GetTopLevelAncestor(hwnd)), true);
}

HWND GetForegroundWindow()
{
    return ReadFocus().active;
}

HWND SetCapture(HWND hwnd)
{
    if (hwnd != nullptr && !IsOwnWindow(hwnd))
        return nullptr;
    const HWND previous = ReadFocus().capture;
    ChangeFocus([&](CThreadFocus& focus) { focus.capture = hwnd; });
    if (previous != nullptr && previous != hwnd && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

bool ReleaseCapture()
{
    const HWND previous = ReadFocus().capture;
    ChangeFocus([](CThreadFocus& focus) { focus.capture = nullptr; });
    if (previous != nullptr && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture()
{
    return ReadFocus().capture;
}

bool SetLayeredWindowAttributes(HWND hwnd, DWORD, BYTE alpha, DWORD flags)
{
    bool layered = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        layered = (window.exStyle & WS_EX_LAYERED) != 0;
        if (layered) {
            window.layeredAlpha = alpha;
            window.layeredFlags = flags;
        }
    });
    if (!layered)
        SetLastError(ERROR_INVALID_PARAMETER);
    else
        NotifyWindowChanged(hwnd);
    return layered;
}

bool GetLayeredWindowAttributes(HWND hwnd, DWORD* colorKey, BYTE* alpha, DWORD* flags)
{
    bool layered = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        layered = (window.exStyle & WS_EX_LAYERED) != 0;
        // No colour key is stored, so 0 is reported. A live window without WS_EX_LAYERED fills the
        // outputs as well, though the answer is false; a dead one leaves them untouched.
        if (colorKey != nullptr)
            *colorKey = 0;
        if (alpha != nullptr)
            *alpha = window.layeredAlpha;
        if (flags != nullptr)
            *flags = window.layeredFlags;
    });
    return layered;
}

int GetWindowText(HWND hwnd, char* buffer, int capacity)
{
    if (buffer == nullptr || capacity <= 0)
        return 0;
    // A dead window or a handler that writes nothing then leaves an empty string, not old bytes.
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

bool SetWindowText(HWND hwnd, const char* text)
{
    return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    // Styles widen without a sign: WS_POPUP, 0x80000000, stays 0x80000000 in a 64-bit word and
    // does not become 0xFFFFFFFF80000000, which matches the form in which FindWord reads styles
    // back. Other values keep their sign, so -1 stays -1.
    LONG_PTR stored = index == GWL_STYLE || index == GWL_EXSTYLE ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                                 : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, stored));
}

} // namespace Platform
