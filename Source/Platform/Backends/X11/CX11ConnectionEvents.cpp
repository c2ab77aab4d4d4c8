// The events of a thread's connection: read by the thread's pump, without blocking.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11KeyForwarding.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CThreadQueues.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <vector>

namespace Platform::X11 {

void CX11Connection::ReadEvents()
{
    ++m_dispatching;
    ApplyChanges();
    std::vector<XID> vanished;
    {
        CX11ErrorTrap trap(m_display);
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            // Only the last of a run of motions of one window counts.
            while (event.type == MotionNotify && XEventsQueued(m_display, QueuedAlready) > 0) {
                XEvent next;
                XPeekEvent(m_display, &next);
                if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window)
                    break;
                XNextEvent(m_display, &event);
            }
            Dispatch(event);
        }
        vanished = trap.TakeVanishedWindows();
    }
    HandleVanished(vanished);
    m_dndTarget->EndStaleDrag();
    // A drag's loop reads its input between the thread's messages: what came for it ends the
    // thread's wait.
    if (m_dragging && (!m_dragInputs.empty() || m_dndSource->HasAnswer()))
        if (std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().Find(GetCurrentThreadId()))
            queue->Wake();
    --m_dispatching;
}

void CX11Connection::Dispatch(XEvent& event)
{
    const Window id = event.xany.window;
    if (m_dragging) {
        DRAGINPUT input;
        if (TakeDragEvent(event, input)) {
            m_dragInputs.push_back(input);
            return;
        }
    }
    switch (event.type) {
    case DestroyNotify:
        if (m_hosts.count(event.xdestroywindow.window) != 0)
            DestroyHost(event.xdestroywindow.window);
        else if (CX11Window* window = FindWindow(event.xdestroywindow.window))
            window->MarkGone();
        return;
    case ConfigureNotify:
        HandleConfigure(event.xconfigure);
        return;
    case SelectionRequest:
        m_dndSource->Handle(event);
        return;
    case PropertyNotify:
    case ReparentNotify:
        // The pieces of a large drop taken by another program; a host embedding its window, a
        // window manager managing it.
        if (event.type == PropertyNotify && m_dndSource->Handle(event))
            return;
        if (m_hostChains->Handle(event)) {
            FollowHostClients();
            LookAgainForHostWindows();
            return;
        }
        break;
    case MapNotify:
        // A host's window, or one it lies in, may show now.
        LookAgainForHostWindows();
        break;
    case ClientMessage:
        // Answers to our drags; drags of other programs address the host's top-level or our
        // own windows.
        if (m_dndSource->Handle(event) || m_dndTarget->Handle(event.xclient))
            return;
        break;
    case KeyPress:
    case KeyRelease:
        if (event.type == KeyPress && !event.xkey.send_event)
            m_lastUserTime = event.xkey.time;
        if (TakeHeldKey(event.xkey))
            return;
        NoteKey(event.xkey, id);
        break;
    case FocusIn:
        if (FindWindow(id) == nullptr) {
            TakeKeyboardBackFrom(event.xfocus);
            return;
        }
        break;
    case MappingNotify:
        // The keys and modifiers the claims were worked out with changed.
        XRefreshKeyboardMapping(&event.xmapping);
        m_numLockModifier = -1;
        m_keyClaimsStale = true;
        return;
    default:
        break;
    }
    CX11Window* window = FindWindow(id);
    if (window == nullptr)
        return;
    const HWND hwnd = window->GetHandle();
    switch (event.type) {
    case Expose: {
        // The server lost what it showed: copied again from the pixels, no repaint; a GL
        // window has no pixels of ours and draws again.
        const XExposeEvent& e = event.xexpose;
        const RECT exposed{e.x, e.y, e.x + e.width, e.y + e.height};
        if (window->GetKind() == CX11Window::EKind::GL)
            InvalidateClient(hwnd, &exposed, false);
        else if (!window->IsSubwindow())
            AddDamage(hwnd, exposed);
        break;
    }
    case MotionNotify:
        FollowScreenPosition(*window, event.xmotion.x_root - event.xmotion.x, event.xmotion.y_root - event.xmotion.y);
        m_input.HandlePointer(event, false);
        break;
    case EnterNotify:
    case LeaveNotify:
        FollowScreenPosition(*window, event.xcrossing.x_root - event.xcrossing.x,
                             event.xcrossing.y_root - event.xcrossing.y);
        m_input.HandlePointer(event, false);
        break;
    case ButtonPress:
    case ButtonRelease: {
        const CX11Window::EKind kind = window->GetKind();
        if (event.type == ButtonPress) {
            m_lastPressWindow = id;
            m_lastUserTime = event.xbutton.time;
            // In the host's window, and in a popup over it, the keyboard stays where it is unless
            // the press reaches a window that takes typing: asked once the press was handled.
            if (kind == CX11Window::EKind::Child || kind == CX11Window::EKind::Popup)
                m_input.NotePress(id, event.xbutton);
            if (kind == CX11Window::EKind::Child && !IsWaitingOnOurs(hwnd))
                m_lastHostPressTime = event.xbutton.time;
            else if (kind == CX11Window::EKind::Child)
                TakeKeyboardBackAtWaitingPress();
        }
        FollowScreenPosition(*window, event.xbutton.x_root - event.xbutton.x, event.xbutton.y_root - event.xbutton.y);
        m_input.HandlePointer(event, kind == CX11Window::EKind::TopLevel);
        // A press may move a widget's own focus; a release moves nothing a claim depends on.
        m_keyClaimsStale = m_keyClaimsStale || event.type == ButtonPress;
        break;
    }
    case KeyPress:
    case KeyRelease: {
        std::vector<unsigned int> releasedMeanwhile;
        // Typed in a box or chooser of ours whose owner waits on it, where the server's keyboard
        // is. Any other window of ours (a hosted plug-in's editor) leaves the layer's focus where
        // it is: a menu shown from the editor takes the keys typed there.
        const auto top = m_windows.find(GetTopLevelAncestor(hwnd));
        CWindowPlacement placement;
        const HWND typedIn = top != m_windows.end() && top->second->GetKind() == CX11Window::EKind::TopLevel
                && !top->second->IsSubwindow() && ReadPlacement(top->first, placement) && !placement.child
                && placement.parent != nullptr && !IsWindowEnabled(placement.parent)
            ? top->first
            : nullptr;
        if (window->HoldKeyboard(event.xkey, releasedMeanwhile))
            m_input.HandleKey(event.xkey, typedIn);
        for (unsigned int code : releasedMeanwhile) {
            XKeyEvent release = event.xkey;
            release.type = KeyRelease;
            release.keycode = code;
            m_input.HandleKey(release, nullptr);
        }
        m_keyClaimsStale = m_keyClaimsStale || event.type == KeyPress;
        break;
    }
    case MapNotify:
        // Unless it took the keyboard already (back from its owner) since it was shown: this map,
        // read late on a busy machine, would take it again from a window the user went to since.
        if (m_keyboardTaken.count(hwnd) == 0)
            TakeKeyboard(hwnd, *window);
        break;
    case FocusIn:
    case FocusOut:
        if (event.type == FocusIn && event.xfocus.detail != NotifyPointer)
            NoteKeyboardGiven(hwnd, *window);
        // The layer's focus this moves is compared at the next claim.
        m_input.HandleFocus(event.xfocus, hwnd);
        break;
    case ClientMessage:
        if (event.xclient.message_type == XInternAtom(m_display, "WM_PROTOCOLS", False)
            && static_cast<Atom>(event.xclient.data.l[0]) == XInternAtom(m_display, "WM_DELETE_WINDOW", False))
            PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
}

// The window in which the server gives the keyboard to a layer window: its own real window, else
// its nearest real ancestor's; None inside a host's window that is not ours.
Window CX11Connection::FindKeyboardWindow(HWND hwnd) const
{
    if (auto found = m_windows.find(hwnd); found != m_windows.end() && !found->second->IsSubwindow())
        return found->second->GetId();
    HWND ancestor = nullptr;
    Window id = None;
    if (!FindRealAncestor(hwnd, ancestor, id) || m_hosts.count(id) != 0)
        return None;
    return id;
}

void CX11Connection::FollowTypingFocus()
{
    const HWND focus = GetFocus();
    Window window = None;
    Time time = CurrentTime;
    if (!m_input.TakeTypingFocusRequest(focus, window, time))
        return;
    // A press in the editor that opened a dialog of ours typed into (the fine-edit box) gives the
    // keyboard to the dialog, not to the editor's window pressed: the dialog's keys go with it, the
    // key that closes it held until released, and the keyboard goes back where it was.
    // It is given as a box is, through the window manager, once the server shows it, and once
    // while shown: the focus moving on inside a box or chooser that has the keyboard (a listing
    // read late, on a busy machine) must not take it back from a window the user went to since.
    CX11Window* dialog = FindWindow(FindKeyboardWindow(focus));
    CX11ErrorTrap trap(m_display);
    if (dialog != nullptr && dialog->GetKind() == CX11Window::EKind::TopLevel) {
        const auto [taking, added] =
            m_takingKeyboard.emplace(dialog->GetHandle(), time != CurrentTime ? time : m_lastUserTime);
        if (added) {
            dialog->SetUserTime(taking->second);
            NoteKeyboardBefore(dialog->GetId());
            // Moved there without a press (a key, the skin's script, a window shown): the
            // keyboard follows only from our windows or the window's owner, never from a window
            // the host or the user went to since (the host's modal dialog shown meanwhile).
            if (window == None)
                m_takingKeyboardFromOursOnly.insert(dialog->GetHandle());
        }
        if (m_keyboardTaken.count(dialog->GetHandle()) == 0)
            TakeKeyboard(dialog->GetHandle(), *dialog);
        return;
    }
    if (window == None)
        window = FindKeyboardWindow(focus);
    if (window != None)
        XSetInputFocus(m_display, window, RevertToParent, time);
}

void CX11Connection::FollowKeyClaims()
{
    const HWND focus = GetFocus();
    const HWND capture = GetCapture();
    if (!m_keyClaimsStale && focus == m_keyClaimFocus && capture == m_keyClaimCapture)
        return;
    m_keyClaimsStale = false;
    m_keyClaimFocus = focus;
    m_keyClaimCapture = capture;
    // While the focus takes typing (an edit box, also one in a dialog of ours over the editor),
    // or a dialog, box or menu of ours has the focus or the mouse, the keys are ours wherever the
    // server sends them. Otherwise only the window in a host's window that holds the focus claims
    // the keys the focus reads.
    const bool focused = focus != nullptr && IsWindow(focus);
    const bool all = (focused && TakesTyping(focus)) || IsInShownTopLevel(focus) || IsInShownTopLevel(capture);
    CX11Window* holder = nullptr;
    if (focused && !all)
        for (auto& [hwnd, window] : m_windows)
            if (window->GetKind() == CX11Window::EKind::Child && window->IsMapped()
                && (hwnd == focus || IsChild(hwnd, focus)))
                holder = window.get();
    // The host may have destroyed its window meanwhile: every request goes under the trap.
    CX11ErrorTrap trap(m_display);
    if (holder != nullptr && m_numLockModifier < 0)
        m_numLockModifier = static_cast<int>(FindNumLockModifier(m_display));
    const std::vector<CKeyGrab> read = holder != nullptr
        ? FindReadKeys(m_display, focus, static_cast<unsigned int>(m_numLockModifier))
        : std::vector<CKeyGrab>();
    for (auto& [hwnd, window] : m_windows)
        window->ClaimKeys(all, window.get() == holder ? read : std::vector<CKeyGrab>());
}

void CX11Connection::NoteKey(const XKeyEvent& event, Window window)
{
    const auto found = std::find_if(m_keysDown.begin(), m_keysDown.end(),
                                    [&](const auto& key) { return key.first == event.keycode; });
    if (event.type == KeyPress && found == m_keysDown.end() && window != m_root)
        m_keysDown.emplace_back(event.keycode, window);
    else if (event.type == KeyRelease && found != m_keysDown.end()) {
        m_keysDown.erase(found);
        // Its release reached the window before the hold began: nothing is left to hold.
        if (std::erase(m_heldKeys, event.keycode) != 0 && m_holdingReleases && m_heldKeys.empty())
            EndHold();
    }
}

// While the keyboard is held for the keys of a window that went, every key comes to the root. A
// held key's auto-repeats are ours, and its release, which ends the hold once no held key is
// down. Any other key goes on whole to the window it was meant for, its press and its release,
// while the hold goes on: ended at that key, the hold would let the held key's release reach a
// window that never had its press. So does a key that came to the root after the hold ended,
// before the server had the end. A key sent on to a window of ours comes back to us as that
// window's: it is not held, and its release goes there too.
bool CX11Connection::TakeHeldKey(const XKeyEvent& event)
{
    if (event.window != m_root || event.send_event)
        return false;
    if (!m_holdingReleases || std::find(m_heldKeys.begin(), m_heldKeys.end(), event.keycode) == m_heldKeys.end()) {
        ForwardKey(event);
        return true;
    }
    if (event.type == KeyPress || TakeAutoRepeat(m_display, event))
        return true;
    std::erase(m_heldKeys, event.keycode);
    std::erase_if(m_keysDown, [&](const auto& key) { return key.first == event.keycode; });
    if (m_heldKeys.empty())
        EndHold();
    return true;
}

// Only to the host's windows or ours, never to another program under the pointer; a release goes
// where its press went, and nowhere when its press went nowhere.
void CX11Connection::ForwardKey(const XKeyEvent& event)
{
    const auto forwarded = std::find_if(m_keysForwarded.begin(), m_keysForwarded.end(),
                                        [&](const auto& key) { return key.first == event.keycode; });
    Window pressedIn = None;
    const bool pressed = forwarded != m_keysForwarded.end();
    if (pressed) {
        pressedIn = forwarded->second;
        m_keysForwarded.erase(forwarded);
    }
    if (event.type == KeyRelease && pressed) {
        if (pressedIn != None)
            SendKeyTo(m_display, event, pressedIn);
        return;
    }
    const Window target = SendKeyOn(m_display, event, [this](Window window) { return IsHostsOrOurs(window); });
    if (event.type == KeyPress)
        m_keysForwarded.emplace_back(event.keycode, target);
}

void CX11Connection::EndHold()
{
    XUngrabKeyboard(m_display, CurrentTime);
    m_holdingReleases = false;
    m_keysDown.clear();
    m_heldKeys.clear();
    m_keysForwarded.clear();
}

namespace {

// Notes the releases queued on the connection that came to the root, and leaves every event
// queued.
Bool NoteRootRelease(Display* display, XEvent* event, XPointer released)
{
    if (event->type == KeyRelease && event->xkey.window == DefaultRootWindow(display) && !event->xkey.send_event)
        reinterpret_cast<std::vector<unsigned int>*>(released)->push_back(event->xkey.keycode);
    return False;
}

} // namespace

// Asked before the window is unmapped or destroyed, so that no key event falls between the
// window's going and the hold.
void CX11Connection::HoldReleasesOf(Window gone)
{
    if (std::none_of(m_keysDown.begin(), m_keysDown.end(), [&](const auto& key) { return key.second == gone; }))
        return;
    // Another window of ours goes with keys down in it while the hold goes on (a chooser that a key
    // sent on from the hold answered): their releases come to the hold too.
    if (m_holdingReleases) {
        for (const auto& [code, window] : m_keysDown)
            if (window == gone && std::find(m_heldKeys.begin(), m_heldKeys.end(), code) == m_heldKeys.end())
                m_heldKeys.push_back(code);
        return;
    }
    m_holdingReleases =
        XGrabKeyboard(m_display, m_root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    m_keysForwarded.clear();
    // A key up now was released before the hold began, its release gone to the window that had
    // it, and is no longer held; unless its release came to the root under the hold, which the
    // answer's round trip has queued by now: that release is still the hold's to take.
    char keys[32];
    XQueryKeymap(m_display, keys);
    std::vector<unsigned int> queued;
    XEvent unused;
    XCheckIfEvent(m_display, &unused, &NoteRootRelease, reinterpret_cast<XPointer>(&queued));
    std::erase_if(m_keysDown, [&](const auto& key) {
        const bool down = key.first < 256 && (keys[key.first / 8] & (1 << (key.first % 8))) != 0;
        return !down && std::find(queued.begin(), queued.end(), key.first) == queued.end();
    });
    m_heldKeys.clear();
    for (const auto& key : m_keysDown)
        m_heldKeys.push_back(key.first);
    if (m_holdingReleases && m_heldKeys.empty())
        EndHold();
}

bool CX11Connection::IsInShownTopLevel(HWND hwnd) const
{
    for (HWND up = hwnd; up != nullptr; up = GetChildParent(up))
        if (auto found = m_windows.find(up); found != m_windows.end())
            return found->second->GetKind() != CX11Window::EKind::Child && !found->second->IsSubwindow()
                && found->second->IsMapped();
    return false;
}

// The host resizes its window after asking the editor's size: the adopted window follows and
// tells its subclasses (WM_SIZE), and the boxes over it follow. A window manager moving a
// top-level window tells where.
void CX11Connection::HandleConfigure(const XConfigureEvent& event)
{
    if (auto host = m_hosts.find(event.window); host != m_hosts.end()) {
        const HWND hwnd = host->second;
        KeepOwnedOverHosts([&] {
            SetWindowPos(hwnd, nullptr, 0, 0, event.width, event.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return std::vector<HWND>{hwnd};
        }, true);
        // Sized out of a bare 1x1 window, it is placed now.
        LookAgainForHostWindows();
        return;
    }
    CX11Window* window = FindWindow(event.window);
    if (window == nullptr || window->GetKind() == CX11Window::EKind::Child || window->IsSubwindow()
        || !event.send_event)
        return;
    FollowScreenPosition(*window, event.x, event.y);
}

void CX11Connection::FollowScreenPosition(CX11Window& window, int rootX, int rootY)
{
    const HWND hwnd = window.GetHandle();
    POINT origin;
    if (!GetClientOriginOnScreen(hwnd, origin))
        return;
    if (window.GetKind() == CX11Window::EKind::Child) {
        if (origin.x != rootX || origin.y != rootY)
            FollowHostPosition(window.GetParent());
        return;
    }
    // A window of ours under the root was moved by the window manager: recorded, so it is not
    // moved back. A place the layer asked for moves nothing: the layer may have moved the window
    // on since, to a place the server is still to be told.
    if (window.RecordManagersPlace(rootX, rootY))
        MoveBy(hwnd, rootX - origin.x, rootY - origin.y);
}

// The event may have been read after the child moved within the host's window or left it (into
// a window of ours elsewhere on the screen), and then shows where it was: the server tells where
// the host's window is now.
bool CX11Connection::FollowHostPosition(Window host)
{
    auto found = m_hosts.find(host);
    POINT origin;
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    if (found == m_hosts.end() || !GetClientOriginOnScreen(found->second, origin)
        || !XTranslateCoordinates(m_display, host, m_root, 0, 0, &rootX, &rootY, &child)
        || (rootX == origin.x && rootY == origin.y))
        return false;
    MoveBy(found->second, rootX - origin.x, rootY - origin.y);
    return true;
}

void CX11Connection::MoveBy(HWND hwnd, int dx, int dy)
{
    CWindowPlacement placement;
    if ((dx == 0 && dy == 0) || !ReadPlacement(hwnd, placement))
        return;
    SetWindowPos(hwnd, nullptr, placement.rect.left + dx, placement.rect.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The host destroyed its window, and the server our children in it: the adopted window is
// destroyed like any window, WM_DESTROY through its subclasses, its children first.
void CX11Connection::DestroyHost(Window host)
{
    auto found = m_hosts.find(host);
    if (found == m_hosts.end())
        return;
    const HWND hwnd = found->second;
    m_hostChains->Forget(host);
    std::set<Window> gone{host};
    for (auto& [handle, window] : m_windows)
        if (window->GetParent() == host) {
            window->MarkGone();
            gone.insert(window->GetId());
        }
    // The subwindows inside went with their parents.
    for (auto& [handle, window] : m_windows)
        if (window->IsSubwindow() && gone.count(window->GetParent()) != 0)
            window->MarkGone();
    DestroyWindow(hwnd);
}

void CX11Connection::HandleVanished(const std::vector<XID>& windows)
{
    for (XID id : windows) {
        if (m_hosts.count(id) != 0)
            DestroyHost(id);
        else if (CX11Window* window = FindWindow(id))
            window->MarkGone();
    }
}

} // namespace Platform::X11
