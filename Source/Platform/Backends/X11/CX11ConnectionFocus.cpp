// The keyboard for the boxes and choosers of a thread's connection. A box shown because of the
// user's action or the skin's load waits for an answer typed as much as clicked: it takes the
// keyboard as a dialog of the host's own does. It tells the window manager the time of the user's
// event that led to it, and asks the manager to activate it where the manager offers that (the
// manager keeps the user's later work elsewhere from being interrupted); without one, or from a
// manager that does not offer it, it takes the server's focus itself. A box shown before the
// host's window is (hosts open the editor first) asks again once that window is managed, as the
// manager gives the new window the keyboard, and when the host gives its window the keyboard while
// the box is up; never from a window the user went to since, nor after the user's own press there.
// It takes the keyboard only from the host's windows or ours: a box shown while the user types in
// another program leaves the keyboard there and asks for the user's attention.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11KeyForwarding.h"
#include "Platform/Backends/X11/X11Pointer.h"
#include "Platform/Backends/X11/X11Properties.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Platform::X11 {

namespace {

// X times wrap around after 49 days: the later one is ahead by less than half the range.
bool IsLater(Time time, Time than)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(time) - static_cast<std::uint32_t>(than)) > 0;
}

// The user time a client publishes (_NET_WM_USER_TIME), on the window it names for it when it
// names one; CurrentTime without one.
Time ReadUserTime(Display* display, Window client)
{
    if (client == None)
        return CurrentTime;
    const Window timeWindow = ReadWindowProperty(display, client, XInternAtom(display, "_NET_WM_USER_TIME_WINDOW", False));
    unsigned long time = CurrentTime;
    ReadSingleItemProperty(display, timeWindow != None ? timeWindow : client,
                           XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, time);
    return time;
}

// The user time of the client window that holds the window (its _NET_WM_USER_TIME); CurrentTime
// when it publishes none.
Time ReadClientUserTime(Display* display, Window window)
{
    const std::vector<Window> upToClient =
        ListWindowsUpToClient(display, window, XInternAtom(display, "WM_STATE", False));
    return upToClient.empty() ? CurrentTime : ReadUserTime(display, upToClient.back());
}

// Whether the client window names this process and machine as its own (_NET_WM_PID,
// WM_CLIENT_MACHINE).
bool IsOfThisProcess(Display* display, Window client)
{
    unsigned long pid = 0;
    if (!ReadSingleItemProperty(display, client, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, pid)
        || pid != static_cast<unsigned long>(getpid()))
        return false;
    XTextProperty machine{};
    if (XGetWMClientMachine(display, client, &machine) == 0 || machine.value == nullptr)
        return true;
    char host[256] = {};
    const bool same = gethostname(host, sizeof host - 1) == 0 && machine.format == 8
        && std::string(reinterpret_cast<const char*>(machine.value), machine.nitems) == host;
    XFree(machine.value);
    return same;
}

// Whether the running window manager activates a window asked for (_NET_ACTIVE_WINDOW).
bool OffersActivation(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool offered = false;
    const Atom activation = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096,
                           False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const long*>(data);
        for (unsigned long index = 0; index < count && !offered; ++index)
            offered = static_cast<Atom>(atoms[index]) == activation;
    }
    if (data != nullptr)
        XFree(data);
    return offered;
}

} // namespace

void CX11Connection::TakeKeyboardWhenShown(HWND hwnd)
{
    m_takingKeyboard.emplace(hwnd, CurrentTime);
}

// The latest of the user's last press in a window of ours and the user time of the host's
// client the box belongs to; the server's time now when neither is known, as the box shows
// because of what the user did last.
void CX11Connection::NoteUserTime(HWND hwnd, CX11Window& window)
{
    const auto taking = m_takingKeyboard.find(hwnd);
    if (taking == m_takingKeyboard.end())
        return;
    CWindowPlacement placement;
    const Window client = ReadPlacement(hwnd, placement) && placement.parent != nullptr
        ? FindTransientOwner(placement.parent)
        : None;
    Time time = m_lastUserTime;
    const Time hostTime = ReadUserTime(m_display, client);
    if (time == CurrentTime || (hostTime != CurrentTime && IsLater(hostTime, time)))
        time = hostTime;
    // As the window manager's focus-stealing prevention would for a dialog of the host's: another
    // program keeps the keyboard unless the user acted in the host's windows or ours after the
    // last action it tells of. The box shows without it, asking for attention.
    if (const Window other = FindOtherProgramsKeyboard(); other != None) {
        const Time otherTime = ReadClientUserTime(m_display, other);
        if (time == CurrentTime || otherTime == CurrentTime || !IsLater(time, otherTime)) {
            m_askingAttention.insert(hwnd);
            window.AskForAttention(true);
            // The user's presses after it shows are told from the host's own moves.
            taking->second = window.ReadServerTime();
            return;
        }
    }
    if (time == CurrentTime)
        time = window.ReadServerTime();
    taking->second = time;
    window.SetUserTime(time);
    NoteKeyboardBefore(window.GetId());
}

void CX11Connection::TakeKeyboard(HWND hwnd, CX11Window& window, bool fromOwner)
{
    const auto taking = m_takingKeyboard.find(hwnd);
    if (taking == m_takingKeyboard.end() || !window.IsMapped() || window.IsGone()
        || (!fromOwner && m_askingAttention.count(hwnd) != 0))
        return;
    CX11ErrorTrap trap(m_display);
    // Only once the server shows it: a window manager does not activate a window it does not
    // manage yet, and the server gives no focus to a window not viewable.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, window.GetId(), &attributes) == 0 || attributes.map_state != IsViewable)
        return;
    m_keyboardTaken.insert(hwnd);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    // A window manager may have given it the keyboard as it showed it, or a plug-in's editor inside
    // it took the keyboard into a window of its own: asking again, with the request read late on a
    // busy machine, would take the keyboard from a window the user or the host went to meanwhile.
    const std::vector<Window> focusUpToClient = focus == None || focus == PointerRoot
        ? std::vector<Window>{}
        : ListWindowsUpToClient(m_display, focus, m_wmStateAtom);
    if (std::find(focusUpToClient.begin(), focusUpToClient.end(), window.GetId()) != focusUpToClient.end())
        return;
    // Decided on this one reading: the manager may move the keyboard on at any moment.
    if (m_takingKeyboardFromOursOnly.count(hwnd) != 0 && !IsOursOrOwners(focus, focusUpToClient, hwnd))
        return;
    // So may the user's click on another window of the host's since: the keyboard is no longer
    // where it was when the window was asked for, nor in a window of ours.
    const auto before = m_keyboardBefore.find(window.GetId());
    if (!fromOwner && before != m_keyboardBefore.end() && focus != before->second && focus != PointerRoot
        && FindWindow(focus) == nullptr)
        return;
    NoteKeyboardBefore(window.GetId(), focus);
    if (!HasWindowManager() || !OffersActivation(m_display)) {
        XSetInputFocus(m_display, window.GetId(), RevertToParent, CurrentTime);
        XFlush(m_display);
        return;
    }
    // From an application (1), at the user's time, from the window of ours or the host's that has
    // the keyboard (the requester's own active window).
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window.GetId();
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = static_cast<long>(taking->second);
    const Window active = ReadWindowProperty(m_display, m_root, XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False));
    event.xclient.data.l[2] = static_cast<long>(IsHostsOrOurs(active) ? active : None);
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
}

bool CX11Connection::TakeKeyboardFromOwner(HWND hwnd, CX11Window& window, Window ownerClient)
{
    if (m_takingKeyboard.count(hwnd) == 0 || ownerClient == None)
        return false;
    CX11ErrorTrap trap(m_display);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    // The focus may lie in a window inside the client (the host's own, or the editor's).
    for (int depth = 0; depth < 64 && focus != None && focus != PointerRoot && focus != m_root; ++depth) {
        if (focus == ownerClient) {
            TakeKeyboard(hwnd, window, true);
            return true;
        }
        focus = FindParentWindow(m_display, focus);
    }
    return false;
}

void CX11Connection::TakeKeyboardBackFrom(const XFocusChangeEvent& event)
{
    // Only a focus set on the client or a window in it, not one the pointer or a grab moved.
    constexpr int kTakesBack = 3;
    const bool given = event.mode == NotifyNormal
        && (event.detail == NotifyNonlinear || event.detail == NotifyNonlinearVirtual || event.detail == NotifyAncestor
            || event.detail == NotifyVirtual);
    if (!given)
        return;
    for (const auto& [hwnd, time] : m_takingKeyboard) {
        CWindowPlacement placement;
        CX11Window* window = FindWindow(FindXWindow(hwnd));
        if (window == nullptr || !window->IsMapped() || !ReadPlacement(hwnd, placement) || placement.parent == nullptr
            || FindTransientOwner(placement.parent) != event.window || m_keyboardTakenBack[hwnd] >= kTakesBack)
            continue;
        // Only a box or chooser its owner waits on, disabled, takes it back. A window beside the
        // owner (a plug-in's editor, a fine-edit box) leaves the keyboard where the user put it,
        // also by a click on the owner's frame, which only the window manager sees.
        if (IsWindowEnabled(placement.parent))
            continue;
        // The user's own press there moved it: the user's choice, which the box leaves alone.
        if (HasUserPressedSince(time))
            return;
        // Read late on a busy machine, the event may tell of a focus that went on elsewhere since
        // (the user clicked another window), or that the box took back already. A click of the
        // user's on the window that waits is no host insisting: it counts for nothing.
        if (TakeKeyboardFromOwner(hwnd, *window, event.window) && ReadPress() != EPress::OnWaiting)
            ++m_keyboardTakenBack[hwnd];
        return;
    }
}

// The window manager gives the owner's client the keyboard at the press, before it lets the press
// reach us: the focus's event, read first, may have found the box's take-backs spent, or the press
// already over. Each click of the user's there is taken back anew.
void CX11Connection::TakeKeyboardBackAtWaitingPress()
{
    for (const auto& [hwnd, time] : m_takingKeyboard) {
        CWindowPlacement placement;
        CX11Window* window = FindWindow(FindXWindow(hwnd));
        if (window == nullptr || !window->IsMapped() || !ReadPlacement(hwnd, placement) || placement.parent == nullptr
            || IsWindowEnabled(placement.parent))
            continue;
        m_keyboardTakenBack[hwnd] = 0;
        TakeKeyboardFromOwner(hwnd, *window, FindTransientOwner(placement.parent));
    }
}

void CX11Connection::NoteKeyboardGiven(HWND hwnd, CX11Window& window)
{
    if (m_askingAttention.erase(hwnd) != 0)
        window.AskForAttention(false);
}

Window CX11Connection::FindOtherProgramsKeyboard() const
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    // The keys go to the deepest window under the pointer.
    if (focus == PointerRoot)
        focus = ListWindowsUnderPointer(m_display, m_root).back();
    if (focus == None || focus == PointerRoot || focus == m_root || IsHostsOrOurs(focus))
        return None;
    if (IsManagersOwnWindow(focus))
        return None;
    return focus;
}

// A window of ours, a window of a host's in which ours lie, its client (the host's top-level
// window) or another client window of the process's own (a toolkit publishes its process).
bool CX11Connection::IsHostsOrOurs(Window window) const
{
    if (window == None || window == PointerRoot || window == m_root)
        return false;
    const std::vector<Window> upToClient = ListWindowsUpToClient(m_display, window, m_wmStateAtom);
    for (const Window inner : upToClient)
        if (m_windowsById.count(inner) != 0 || m_hosts.count(inner) != 0)
            return true;
    if (upToClient.empty())
        return false;
    const Window client = upToClient.back();
    for (const auto& [host, hwnd] : m_hosts)
        if (FindTopLevelXWindow(host) == client)
            return true;
    return IsOfThisProcess(m_display, client);
}

bool CX11Connection::IsOursOrOwners(Window focus, const std::vector<Window>& focusUpToClient, HWND hwnd) const
{
    // The keys go to the window under the pointer, or no client holds the focus: no window holds
    // the keyboard.
    if (focus == None || focus == PointerRoot || focus == m_root || IsManagersOwnWindow(focus))
        return true;
    CWindowPlacement placement;
    const Window owner = ReadPlacement(hwnd, placement) && placement.parent != nullptr
        ? FindTransientOwner(placement.parent)
        : None;
    for (const Window inner : focusUpToClient)
        if (inner == owner || m_windowsById.count(inner) != 0)
            return true;
    return false;
}

// The window manager's own window holds the focus while no client does (openbox's).
bool CX11Connection::IsManagersOwnWindow(Window window) const
{
    return window == ReadWindowProperty(m_display, m_root, XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False));
}

// Not the user time the client published: a toolkit publishes the server's time of now as it shows
// or activates a window of its own, with no act of the user's. Nor a press on a window of ours that
// waits on a box or chooser (the editor under the failing skin's box): as a host's window under its
// modal dialog, it leaves the keyboard to what it waits on.
bool CX11Connection::HasUserPressedSince(Time time) const
{
    if (ReadPress() == EPress::Elsewhere)
        return true;
    return time != CurrentTime && m_lastHostPressTime != CurrentTime && IsLater(m_lastHostPressTime, time);
}

CX11Connection::EPress CX11Connection::ReadPress() const
{
    constexpr unsigned int kButtons = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
    if (CPointerQuery pointer; !QueryPointer(m_display, m_root, pointer) || (pointer.state & kButtons) == 0)
        return EPress::Up;
    const std::vector<Window> under = ListWindowsUnderPointer(m_display, m_root);
    const bool onWaiting = std::any_of(under.begin(), under.end(), [this](Window window) {
        const auto found = m_windowsById.find(window);
        return found != m_windowsById.end() && IsWaitingOnOurs(found->second);
    });
    return onWaiting ? EPress::OnWaiting : EPress::Elsewhere;
}

bool CX11Connection::IsWaitingOnOurs(HWND hwnd)
{
    // A chain of parents never loops back; the bound guards against a table changed meanwhile.
    for (int depth = 0; hwnd != nullptr && depth < 64; ++depth, hwnd = GetChildParent(hwnd))
        if (IsWindow(hwnd) && !IsWindowEnabled(hwnd))
            return true;
    return false;
}

// The window it takes the keyboard from: noted as it is made too, since a window manager may give
// it the keyboard itself as it shows it. A box shown before the host's window takes the keyboard
// back from that window once the window is managed, and gives it back there.
void CX11Connection::NoteKeyboardBefore(Window ours, Window focus)
{
    if (focus == None) {
        int revertTo = 0;
        XGetInputFocus(m_display, &focus, &revertTo);
    }
    if (focus == ours || focus == None)
        return;
    // Where a box of ours that has it now would give it back, when ours was asked for as that box
    // went (the chooser that follows a box).
    const auto previous = m_keyboardBefore.find(focus);
    m_keyboardBefore[ours] = previous != m_keyboardBefore.end() && FindWindow(focus) != nullptr ? previous->second : focus;
}

// Given back before the window goes, while it still holds the focus: without a window manager the
// server would give the keyboard to the root, and the keys would reach whatever window the pointer
// is over; a manager seeing its client go with the focus while the keys are held for us gives it
// to no window (openbox's own).
void CX11Connection::GiveKeyboardBack(Window ours)
{
    const auto before = m_keyboardBefore.find(ours);
    if (before == m_keyboardBefore.end())
        return;
    const Window previous = before->second;
    m_keyboardBefore.erase(before);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    if (focus != ours || previous == None)
        return;
    if (previous == PointerRoot) {
        XSetInputFocus(m_display, PointerRoot, RevertToPointerRoot, CurrentTime);
        return;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, previous, &attributes) != 0 && attributes.map_state == IsViewable)
        XSetInputFocus(m_display, previous, RevertToParent, CurrentTime);
}

bool CX11Connection::HasWindowManager() const
{
    char name[32];
    std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(m_display));
    return XGetSelectionOwner(m_display, XInternAtom(m_display, name, False)) != None;
}

} // namespace Platform::X11
