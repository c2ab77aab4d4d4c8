/*
 * Turns pointer, button, wheel and key input into messages for the window that should receive
 * them. Mouse input goes to a tracked scroll bar, then the capture window, then the window under
 * the pointer; keys and the wheel prefer the focus window. Input messages are posted with a
 * snapshot of the key states, so the receiver sees the keys as they were at that event. m_mutex
 * guards the router's own fields and is released before messages are sent or posted. Hover
 * messages depend on PostDueHover being called repeatedly.
 */
#include "Platform/Win32/CInputRouter.h"

#include "Platform/System/Clock.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cstdlib>

namespace Platform {

namespace {

POINT ToClient(HWND hwnd, POINT screen)
{
    ScreenToClient(hwnd, &screen);
    return screen;
}

// Indexed by button number: 0 left, 1 right, 2 middle, the order PressMessage's tables also use.
const int buttonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

} // namespace

CInputRouter& CInputRouter::GetInstance()
{
    static CInputRouter router;
    return router;
}

WPARAM CInputRouter::MouseKeyFlags(const CKeyStates& keys)
{
    WPARAM flags = 0;
    // The high bit of a key's byte means down; the other bits are ignored.
    const auto down = [&](int key) { return (keys[static_cast<std::size_t>(key)] & 0x80) != 0; };
    if (down(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (down(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (down(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (down(VK_SHIFT))
        flags |= MK_SHIFT;
    if (down(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

HWND CInputRouter::FindMouseTarget(LRESULT& hit)
{
    {
        std::lock_guard lock(m_mutex);
        // A held scroll bar receives the mouse wherever the pointer goes, with the hit code stored
        // at the press.
        if (m_scrollBarTracking.hwnd != nullptr) {
            hit = m_scrollBarTracking.hit;
            return m_scrollBarTracking.hwnd;
        }
    }
    // Captured input skips the hit test and counts as client input.
    if (HWND capture = GetCapture()) {
        hit = HTCLIENT;
        return capture;
    }
    const POINT position = GetPosition();
    HWND target = WindowFromPoint(position);
    // Sent without the lock, since the window procedure may call back into the router.
    hit = target != nullptr
        ? SendMessage(target, WM_NCHITTEST, 0, PackScreenPoint(position))
        : HTNOWHERE;
    return target;
}

// A pointer that left the tracked window ends the tracking with WM_MOUSELEAVE; one that
// moved off the hover rectangle starts the hover time again.
void CInputRouter::FollowPointer(HWND target)
{
    HWND left = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_tracking.hwnd == nullptr)
            return;
        if (m_tracking.hwnd != target) {
            if ((m_tracking.flags & TME_LEAVE) != 0)
                left = m_tracking.hwnd;
            // Leave tracking works once: the window has to call Track again to get another
            // WM_MOUSELEAVE.
            m_tracking = CTracking{};
        } else if (std::abs(m_position.x - m_tracking.hoverPoint.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2
                   || std::abs(m_position.y - m_tracking.hoverPoint.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
            m_tracking.hoverStart = GetTickCount64();
            m_tracking.hoverPoint = m_position;
        }
    }
    if (left != nullptr)
        PostMessage(left, WM_MOUSELEAVE, 0, 0);
}

void CInputRouter::PostMouse(HWND target, UINT message, const std::shared_ptr<const CKeyStates>& keys)
{
    // The flags in wParam come from the same snapshot that travels with the message, so the two
    // agree.
    PostInputMessage(target, message, MouseKeyFlags(*keys), PackScreenPoint(ToClient(target, GetPosition())), keys);
}

void CInputRouter::MoveMouse(POINT screen)
{
    {
        // Stored first, because the target search and the posted coordinates below read it back.
        std::lock_guard lock(m_mutex);
        m_position = screen;
    }
    LRESULT hit = HTNOWHERE;
    HWND target = FindMouseTarget(hit);
    FollowPointer(target);
    if (target == nullptr)
        return;
    // A captured mouse gets no cursor request. The low word of lParam holds the hit code, the high
    // word the mouse message.
    if (GetCapture() == nullptr)
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    static_cast<LPARAM>((hit & 0xFFFF) | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16)));
    // Non-client moves are posted only while a scroll bar is held; over other frame parts nothing
    // is posted.
    if (hit == HTCLIENT)
        PostMouse(target, WM_MOUSEMOVE, SnapshotAsyncKeyStates());
    else if (IsScrollBarHit(hit) && IsTrackingScrollBar())
        PostInputMessage(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PackScreenPoint(GetPosition()),
                         SnapshotAsyncKeyStates());
}

bool CInputRouter::IsScrollBarHit(LRESULT hit)
{
    return hit == HTHSCROLL || hit == HTVSCROLL;
}

bool CInputRouter::IsTrackingScrollBar()
{
    std::lock_guard lock(m_mutex);
    return m_scrollBarTracking.hwnd != nullptr;
}

// Only the left button uses a bar; the other buttons are left alone while it does.
bool CInputRouter::TrackScrollBar(HWND target, LRESULT hit, int button, bool down,
                                  const std::shared_ptr<const CKeyStates>& keys)
{
    // True tells PressButton that the event is used up. Another button therefore posts nothing
    // while a bar is held.
    if (button != 0 || !IsScrollBarHit(hit))
        return IsTrackingScrollBar();
    {
        std::lock_guard lock(m_mutex);
        // On release, hit and target come from this record through FindMouseTarget, so the bar
        // that was pressed gets the button-up even if the pointer has moved away.
        m_scrollBarTracking = down ? CScrollBarTracking{target, hit} : CScrollBarTracking{};
    }
    PostInputMessage(target, down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP, static_cast<WPARAM>(hit),
                     PackScreenPoint(GetPosition()), keys);
    return true;
}

// A second press of the same button on the same window, soon enough and near enough, is a
// double click in a class that asks for them; the press after a double click starts over.
UINT CInputRouter::PressMessage(HWND target, int button, bool down, std::uint64_t pressTime)
{
    static const UINT downMessages[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT upMessages[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT doubleMessages[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    if (!down)
        return upMessages[button];
    // A pressTime of 0 stands for the present moment.
    const std::uint64_t now = pressTime != 0 ? pressTime : GetTickCount64();
    std::lock_guard lock(m_mutex);
    // The distance allowed is half the system size each way: a width of 4 accepts a second press
    // up to 2 pixels to either side. m_position is read directly because the mutex is already
    // held.
    const bool isDouble = m_lastPress.hwnd == target && m_lastPress.button == button
        && now - m_lastPress.time <= GetDoubleClickTime()
        && std::abs(m_position.x - m_lastPress.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && std::abs(m_position.y - m_lastPress.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2
        && (GetWindowClassStyle(target) & CS_DBLCLKS) != 0;
    if (isDouble) {
        m_lastPress = CLastPress{};
        return doubleMessages[button];
    }
    m_lastPress = CLastPress{target, button, now, m_position};
    return downMessages[button];
}

void CInputRouter::PressButton(int button, bool down, std::uint64_t pressTime)
{
    // The button number indexes tables of three entries.
    if (button < 0 || button > 2)
        return;
    // Set before the snapshot, so a press message includes its own button in the flags and a
    // release message does not.
    SetAsyncKeyDown(buttonKeys[button], down);
    std::shared_ptr<const CKeyStates> keys = SnapshotAsyncKeyStates();
    LRESULT hit = HTNOWHERE;
    HWND target = FindMouseTarget(hit);
    if (target == nullptr)
        return;
    const UINT mouseMessage = down ? (button == 0 ? WM_LBUTTONDOWN : button == 1 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN)
                                   : WM_MOUSEMOVE;
    if (down && GetCapture() == nullptr) {
        const HWND topLevel = GetTopLevelAncestor(target);
        const LPARAM hitAndMessage = static_cast<LPARAM>((hit & 0xFFFF) | (static_cast<LPARAM>(mouseMessage) << 16));
        // Activation is offered only when the target belongs to the calling thread, since
        // SetActiveWindow works on that thread's windows.
        if (topLevel != GetActiveWindow() && GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId()) {
            const LRESULT activate = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel), hitAndMessage);
            // Other answers leave the active window alone; the press itself still goes on below.
            if (activate == MA_ACTIVATE || activate == 2)
                SetActiveWindow(topLevel);
        }
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), hitAndMessage);
    }
    // Scroll bars are tried first. What remains is posted for client hits only, so a press on the
    // frame is not recorded as a first click.
    if (TrackScrollBar(target, hit, button, down, keys) || hit != HTCLIENT)
        return;
    PostMouse(target, PressMessage(target, button, down, pressTime), keys);
}

void CInputRouter::TurnWheel(int delta)
{
    std::shared_ptr<const CKeyStates> keys = SnapshotAsyncKeyStates();
    // The wheel follows the focus; the window under the pointer is used only when there is none.
    HWND target = GetFocus();
    if (target == nullptr) {
        LRESULT hit = HTNOWHERE;
        target = FindMouseTarget(hit);
    }
    if (target == nullptr)
        return;
    // The cast keeps the sign in 16 bits: -120 becomes 0xFF88 in the high word. Unlike button
    // messages, the wheel message carries screen coordinates.
    const WPARAM wParam = (static_cast<WPARAM>(static_cast<std::uint16_t>(delta)) << 16) | MouseKeyFlags(*keys);
    PostInputMessage(target, WM_MOUSEWHEEL, wParam, PackScreenPoint(GetPosition()), keys);
}

void CInputRouter::PressKey(int virtualKey, bool down, bool typeCharacter)
{
    // Read before the next line overwrites it; this tells a repeat from a first press.
    const bool wasDown = (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
    SetAsyncKeyDown(virtualKey, down);
    std::shared_ptr<const CKeyStates> keys = SnapshotAsyncKeyStates();
    HWND target = GetFocus();
    if (target == nullptr)
        target = GetActiveWindow();
    if (target == nullptr)
        return;
    // The repeat count is 1, bit 30 means the key was down before and bit 31 that it is going up.
    // A first press gives 0x00000001, a repeat 0x40000001 and a release 0xC0000001.
    LPARAM lParam = 1;
    if (wasDown)
        lParam |= LPARAM{1} << 30;
    if (!down)
        lParam |= LPARAM{3} << 30;
    PostInputMessage(target, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey), lParam, keys);
    WORD character = 0;
    // Only a key that yields exactly one character adds WM_CHAR, posted after its WM_KEYDOWN so
    // that they arrive in that order.
    if (down && typeCharacter && ToAscii(static_cast<UINT>(virtualKey), 0, keys->data(), &character, 0) == 1)
        PostInputMessage(target, WM_CHAR, character, lParam, keys);
}

void CInputRouter::TypeText(const char* utf8)
{
    HWND target = GetFocus();
    // There is no fallback to the active window here, unlike in PressKey.
    if (target == nullptr || utf8 == nullptr)
        return;
    std::shared_ptr<const CKeyStates> keys = SnapshotAsyncKeyStates();
    // Each byte is its own message: é arrives as 0xC3 and then 0xA9. The unsigned cast keeps bytes
    // above 0x7F from being sign-extended.
    for (const char* c = utf8; *c != '\0'; ++c)
        PostInputMessage(target, WM_CHAR, static_cast<unsigned char>(*c), 1, keys);
}

void CInputRouter::PostDueHover()
{
    HWND hovered = nullptr;
    POINT position;
    {
        std::lock_guard lock(m_mutex);
        if (m_tracking.hwnd == nullptr || (m_tracking.flags & TME_HOVER) == 0
            || GetTickCount64() < m_tracking.hoverStart + m_tracking.hoverTime)
            return;
        // Copied under the lock, so the message can be posted after its release even if the
        // tracking changes meanwhile.
        hovered = m_tracking.hwnd;
        position = m_position;
        // A hover is reported once per request; a leave request for the same window stays in
        // force.
        m_tracking.flags &= ~TME_HOVER;
        if (m_tracking.flags == 0)
            m_tracking = CTracking{};
    }
    std::shared_ptr<const CKeyStates> keys = SnapshotAsyncKeyStates();
    PostInputMessage(hovered, WM_MOUSEHOVER, MouseKeyFlags(*keys), PackScreenPoint(ToClient(hovered, position)), keys);
}

bool CInputRouter::Track(TRACKMOUSEEVENT& track)
{
    // A query only fills in the caller's structure and takes precedence over the other flags.
    if ((track.dwFlags & TME_QUERY) != 0) {
        std::lock_guard lock(m_mutex);
        track.hwndTrack = m_tracking.hwnd;
        track.dwFlags = m_tracking.flags;
        track.dwHoverTime = m_tracking.hoverTime;
        return true;
    }
    if (!IsWindow(track.hwndTrack))
        return false;
    if ((track.dwFlags & TME_CANCEL) != 0) {
        std::lock_guard lock(m_mutex);
        // Cancelling for a window that is not tracked changes nothing and still succeeds.
        // Otherwise only the named requests are dropped.
        if (m_tracking.hwnd == track.hwndTrack) {
            m_tracking.flags &= ~(track.dwFlags & (TME_HOVER | TME_LEAVE));
            if (m_tracking.flags == 0)
                m_tracking = CTracking{};
        }
        return true;
    }
    LRESULT hit = HTNOWHERE;
    // The pointer is already elsewhere, so the leave is reported at once and no tracking starts.
    // The search comes before the lock because it takes the mutex itself and may send a hit test.
    if (FindMouseTarget(hit) != track.hwndTrack) {
        if ((track.dwFlags & TME_LEAVE) != 0)
            PostMessage(track.hwndTrack, WM_MOUSELEAVE, 0, 0);
        return true;
    }
    std::lock_guard lock(m_mutex);
    // Another window's tracking is replaced. For the same window the earlier flags stay, so asking
    // for hover after leave keeps both.
    if (m_tracking.hwnd != track.hwndTrack)
        m_tracking = CTracking{track.hwndTrack, 0, 0, 0, m_position};
    m_tracking.flags |= track.dwFlags & (TME_HOVER | TME_LEAVE);
    if ((track.dwFlags & TME_HOVER) != 0) {
        // HOVER_DEFAULT is resolved now, so PostDueHover can compare plain milliseconds.
        m_tracking.hoverTime = track.dwHoverTime == HOVER_DEFAULT ? GetMouseHoverTime() : track.dwHoverTime;
        m_tracking.hoverStart = GetTickCount64();
        m_tracking.hoverPoint = m_position;
    }
    return true;
}

POINT CInputRouter::GetPosition()
{
    std::lock_guard lock(m_mutex);
    return m_position;
}

HCURSOR CInputRouter::SetCursor(HCURSOR cursor)
{
    // Keeps the handle and returns the one before it; nothing is drawn here.
    std::lock_guard lock(m_mutex);
    HCURSOR previous = m_cursor;
    m_cursor = cursor;
    return previous;
}

HCURSOR CInputRouter::GetCursor()
{
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

void CInputRouter::Forget(HWND hwnd)
{
    // Drops each record that names this window, so that no later leave, hover, double click or
    // scroll-bar message is based on a handle that is gone.
    std::lock_guard lock(m_mutex);
    if (m_tracking.hwnd == hwnd)
        m_tracking = CTracking{};
    if (m_lastPress.hwnd == hwnd)
        m_lastPress = CLastPress{};
    if (m_scrollBarTracking.hwnd == hwnd)
        m_scrollBarTracking = CScrollBarTracking{};
}

void CInputRouter::Reset()
{
    // Key states and focus are kept outside the router, so their own functions reset them before
    // the lock is taken for the router's fields.
    ResetAsyncKeyStates();
    ResetThreadFocus();
    std::lock_guard lock(m_mutex);
    m_position = POINT{};
    m_cursor = nullptr;
    m_tracking = CTracking{};
    m_lastPress = CLastPress{};
    m_scrollBarTracking = CScrollBarTracking{};
}

} // namespace Platform
