/*
 * Routes the messages of a top-level window: lifecycle, move, size and enable messages go to the
 * widget events target, focus and key messages to the keyboard target. CWindowBase calls
 * HandleEvent between its own pre- and post-processing, and a message not dealt with here falls
 * back to the base's default processing. A key press passes through HandleKey, which tries Tab
 * navigation first, then the keyboard target, then the owner window.
 */
#include "Zorvik/GUI/CWindow.h"

#include "Zorvik/GUI/CWin32Events.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/Private/CEvent.h"
#include "Zorvik/GUI/Win32Utilities.h"

#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

CWindow::CWindow() : m_eventsTarget(*this), m_keyboardTarget(*this) {}

bool CWindow::CreateInWindow(IWindow& window)
{
    return Create(window.GetSystemObject());
}

bool CWindow::CreateInWidget(IWidget& widget)
{
    return Create(widget.GetTopLevelWindow());
}

bool CWindow::CreateInLightWidget(ILightWidget& lightWidget)
{
    IWidget* adapter = lightWidget.GetAdapter();
    if (adapter == nullptr)
        return false;
    return Create(adapter->GetTopLevelWindow());
}

void CWindow::HandleEvent(INativeEvent& event)
{
    // An override of the getter must not return null: the result is dereferenced here for every
    // message.
    IWidgetEventsTarget& events = *GetWidgetEventsTarget();
    switch (event.GetMessage()) {
    case Platform::WM_CREATE:
        if (!events.OnCreate(CWin32OpenEvent(event))) {
            // Answering -1 to WM_CREATE makes the system destroy the window, and CreateWindowEx
            // then returns null to CreateClassWindow.
            event.SetResult(-1);
            return;
        }
        event.SetResult(0);
        // The default button's window may be new: it takes the default look again.
        m_defaultButtonManager.SetDefaultButton(m_defaultButtonManager.GetDefaultButton());
        return;
    case Platform::WM_DESTROY:
        events.OnDestroy(Private::CEvent(event));
        return;
    case Platform::WM_MOVE:
        GetPosition();
        events.OnMove(CWin32PositionEvent(event));
        return;
    case Platform::WM_SIZE:
        GetSize();
        events.OnSize(CWin32SizeEvent(event));
        return;
    case Platform::WM_SETFOCUS:
        GetKeyboardTarget()->OnSetFocus(Private::CEvent(event));
        return;
    case Platform::WM_KILLFOCUS:
        m_typedCharacters.Forget();
        GetKeyboardTarget()->OnKillFocus(Private::CEvent(event));
        return;
    case Platform::WM_ENABLE:
        events.OnEnable(CWin32EnableEvent(event));
        return;
    case Platform::WM_GETDLGCODE:
        // With the built-in target the dialog code is left to default processing; only a target
        // supplied by an override asks for all keys.
        if (GetKeyboardTarget() == &m_keyboardTarget)
            break;
        event.SetResult(Platform::DLGC_WANTALLKEYS);
        return;
    case Platform::WM_KEYDOWN:
    case Platform::WM_CHAR:
        HandleKey(event);
        return;
    case Platform::WM_KEYUP: {
        const CWin32KeyEvent key(event);
        // Done before the target is asked, so that it happens whichever branch below deals with
        // the release.
        const unsigned char typed = m_typedCharacters.TakeCharacterOf(event);
        if (GetKeyboardTarget()->WantsKey(key)) {
            GetKeyboardTarget()->OnKeyUp(key);
            return;
        }
        if (ReleaseTypedCharacter(*GetKeyboardTarget(), event, typed))
            return;
        if (const Platform::HWND owner = GetTopLevelWindow()) {
            Platform::PostMessage(owner, event.GetMessage(), event.GetWParam(), event.GetLParam());
            return;
        }
        break;
    }
    case Platform::WM_HOTKEY:
        GetKeyboardTarget()->OnHotKey(CWin32HotKeyEvent(event));
        return;
    default:
        break;
    }
    // WM_NCDESTROY goes to the base even without a window, because the base detaches the object
    // there.
    if (m_window != nullptr || event.GetMessage() == Platform::WM_NCDESTROY)
        CWindowBase::HandleEvent(event);
}

// A key nobody here wants goes to the owner (the host's window, say), unless its character
// is wanted: that arrives by itself as WM_CHAR, and the key's release as the character's.
void CWindow::HandleKey(INativeEvent& event)
{
    IKeyboardTarget& target = *GetKeyboardTarget();
    const CWin32KeyEvent key(event);
    m_typedCharacters.Note(event);
    // Tab is tested before the target is asked, so a target never receives a Tab press through
    // OnKeyDown.
    if (event.GetMessage() == Platform::WM_KEYDOWN && key.GetKey() == IKeyEvent::kKeyTab) {
        MoveFocus();
        return;
    }
    if (target.WantsKey(key)) {
        m_typedCharacters.NoteTaken(event);
        target.OnKeyDown(key);
        return;
    }
    const Platform::HWND owner = GetTopLevelWindow();
    // Only key presses are posted on. An unwanted WM_CHAR stays here, since a message loop that
    // translates the posted WM_KEYDOWN makes the character anew, and posting both would double it.
    if (owner == nullptr || event.GetMessage() != Platform::WM_KEYDOWN) {
        CWindowBase::HandleEvent(event);
        return;
    }
    if (WantsCharacterOfKeyDown(target, m_window, event))
        return;
    Platform::PostMessage(owner, event.GetMessage(), event.GetWParam(), event.GetLParam());
}

// New child windows go to the top of their siblings, so stepping towards the top goes forwards
// in creation order. Only a visible, enabled tab stop takes the focus.
void CWindow::MoveFocus()
{
    // The layer keeps one state for both Shift keys.
    const bool backwards = (Platform::GetKeyState(Platform::VK_SHIFT) & 0xFF80) != 0;
    // With A, B and C created in that order, C is topmost: GW_HWNDPREV leads from A to B to C,
    // where it finds nothing and the wrap to GW_HWNDLAST gives A again.
    const Platform::UINT step = backwards ? Platform::GW_HWNDNEXT : Platform::GW_HWNDPREV;
    const Platform::UINT wrap = backwards ? Platform::GW_HWNDFIRST : Platform::GW_HWNDLAST;
    const auto next = [&](Platform::HWND from) {
        const Platform::HWND sibling = Platform::GetWindow(from, step);
        return sibling != nullptr ? sibling : Platform::GetWindow(from, wrap);
    };
    const Platform::HWND focus = Platform::GetFocus();
    // From the window itself the search begins at the topmost child, which is tried first; without
    // children there is nothing to focus.
    const Platform::HWND start = focus == m_window ? Platform::GetWindow(m_window, Platform::GW_CHILD) : next(focus);
    if (start == nullptr)
        return;
    Platform::HWND candidate = start;
    // The search goes round the siblings once. Starting from a focused child, that child is the
    // last one tried, so a lone tab stop keeps the focus.
    do {
        if (Platform::IsWindowEnabled(candidate) && Platform::IsWindowVisible(candidate)
            && Win32::IsTabStopWindow(candidate)) {
            Platform::SetFocus(candidate);
            return;
        }
        candidate = next(candidate);
    } while (candidate != nullptr && candidate != start);
    Platform::SetFocus(start);
}

} // namespace Zorvik::GUI
