#include "Platform/Backends/X11/CX11Input.h"

#include "Platform/Backends/X11/X11KeyClaims.h"
#include "Platform/Backends/X11/X11Keys.h"
#include "Platform/Win32/CInputRouter.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

namespace Platform::X11 {

namespace {

// X buttons 1 to 3 are left, middle and right; the router counts left, right, middle.
int RouterButton(unsigned int button)
{
    return button == 1 ? 0 : button == 2 ? 2 : 1;
}

// The modifier keys as an input event found them. A host keeps the keyboard focus in a window
// of its own, so the presses of Shift, Control and Alt may never reach ours: the state of every
// event, taken before it is routed, is what its messages carry and what GetKeyState answers
// while they are handled.
void TakeModifiers(unsigned int state)
{
    SetAsyncKeyDown(VK_SHIFT, (state & ShiftMask) != 0);
    SetAsyncKeyDown(VK_CONTROL, (state & ControlMask) != 0);
    SetAsyncKeyDown(VK_MENU, (state & Mod1Mask) != 0);
}

bool IsInside(HWND window, HWND candidate)
{
    return candidate != nullptr && (candidate == window || IsChild(window, candidate));
}

} // namespace

CX11Input::CX11Input(Display* display) : m_display(display)
{
}

void CX11Input::HandlePointer(const XEvent& event, bool takesFocus)
{
    CInputRouter& router = CInputRouter::GetInstance();
    switch (event.type) {
    case MotionNotify:
        TakeModifiers(event.xmotion.state);
        router.MoveMouse(POINT{event.xmotion.x_root, event.xmotion.y_root});
        break;
    case EnterNotify:
    case LeaveNotify:
        // Crossings made by grabs say nothing about where the pointer is.
        if (event.xcrossing.mode != NotifyNormal)
            break;
        TakeModifiers(event.xcrossing.state);
        router.MoveMouse(POINT{event.xcrossing.x_root, event.xcrossing.y_root});
        break;
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& button = event.xbutton;
        TakeModifiers(button.state);
        router.MoveMouse(POINT{button.x_root, button.y_root});
        const bool down = event.type == ButtonPress;
        if (button.button == 4 || button.button == 5) {
            if (down)
                router.TurnWheel(button.button == 4 ? WHEEL_DELTA : -WHEEL_DELTA);
            break;
        }
        if (button.button > 3)
            break;
        // The focus a press may move out of a top-level window of ours, where the keys the window
        // gets later go back to.
        if (down) {
            const HWND focus = GetFocus();
            if (const HWND top = GetTopLevelAncestor(focus); top != nullptr)
                m_focusPressedAway[top] = focus;
        }
        if (down && takesFocus) {
            // Sent at once: keys typed right after the click must find the focus where it went,
            // whatever the press starts before the connection is read again.
            XSetInputFocus(m_display, button.window, RevertToParent, button.time);
            XFlush(m_display);
        }
        router.PressButton(RouterButton(button.button), down, button.time);
        break;
    }
    default:
        break;
    }
}

void CX11Input::NotePress(Window window, const XButtonEvent& press)
{
    if (press.button < 1 || press.button > 3)
        return;
    m_pressWindow = window;
    m_pressTime = press.time;
}

bool CX11Input::TakeTypingFocusRequest(HWND focus, Window& window, Time& time)
{
    const bool pressed = m_pressWindow != None;
    const bool moved = focus != m_typingFocus;
    window = m_pressWindow;
    time = pressed ? m_pressTime : CurrentTime;
    m_pressWindow = None;
    m_typingFocus = focus;
    return (pressed || moved) && focus != nullptr && IsWindow(focus) && TakesTyping(focus);
}

void CX11Input::HandleKey(XKeyEvent& event, HWND typedIn)
{
    const CKeyMeaning key = ReadKey(event);
    CInputRouter& router = CInputRouter::GetInstance();
    const bool down = event.type == KeyPress;
    if (down && typedIn != nullptr)
        FocusTypedIn(typedIn);
    // The state is the one before this key: a modifier's own press or release follows it.
    TakeModifiers(event.state);
    if (key.virtualKey != 0)
        router.PressKey(key.virtualKey, down, false);
    if (down && !key.text.empty())
        router.TypeText(key.text.c_str());
}

// The router sends the keys to the layer's focus: it comes back into the window the keys were
// typed in, where a press left it, unless the window waits on another (disabled) or a capture
// elsewhere (a popup's) takes the keys.
void CX11Input::FocusTypedIn(HWND window)
{
    const HWND focus = GetFocus();
    const HWND capture = GetCapture();
    if (IsInside(window, focus) || !IsWindowEnabled(window) || !IsWindowVisible(window)
        || (capture != nullptr && !IsInside(window, capture)))
        return;
    HWND target = window;
    if (const auto left = m_focusPressedAway.find(window); left != m_focusPressedAway.end()) {
        if (IsInside(window, left->second) && IsWindowEnabled(left->second) && IsWindowVisible(left->second))
            target = left->second;
        m_focusPressedAway.erase(left);
    }
    SetFocus(target);
}

void CX11Input::Forget(HWND hwnd)
{
    m_focusPressedAway.erase(hwnd);
    if (m_focusBeforeLeaving == hwnd)
        m_focusBeforeLeaving = nullptr;
}

void CX11Input::HandleFocus(const XFocusChangeEvent& event, HWND hwnd)
{
    // Focus moving between our window and its X children, or following the pointer, is no
    // change for the layer.
    if (event.mode != NotifyNormal || event.detail == NotifyInferior || event.detail == NotifyPointer)
        return;
    if (event.type == FocusOut) {
        const HWND focus = GetFocus();
        if (IsInside(hwnd, focus)) {
            m_focusBeforeLeaving = focus;
            SetFocus(nullptr);
        }
        return;
    }
    if (GetFocus() == nullptr && IsWindow(m_focusBeforeLeaving) && IsInside(hwnd, m_focusBeforeLeaving))
        SetFocus(m_focusBeforeLeaving);
    m_focusBeforeLeaving = nullptr;
}

} // namespace Platform::X11
