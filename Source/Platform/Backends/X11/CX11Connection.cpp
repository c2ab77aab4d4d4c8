#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <X11/XKBlib.h>

#include <algorithm>

namespace Platform::X11 {

namespace {

RECT Union(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

} // namespace

std::unique_ptr<CX11Connection> CX11Connection::Open(DWORD thread)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    // None of the connection's errors goes to the process's handler, the host's.
    CX11ErrorTrap::Watch(display);
    std::unique_ptr<CX11Connection> connection(new CX11Connection(display));
    // Windows of the thread shown before it had a connection appear now.
    for (HWND hwnd : CWindowTable::GetInstance().GetTopLevelWindowsOfThread(thread))
        connection->MarkChanged(hwnd);
    return connection;
}

CX11Connection::CX11Connection(Display* display)
    : m_display(display), m_root(DefaultRootWindow(display)),
      m_opacityAtom(XInternAtom(display, "_NET_WM_WINDOW_OPACITY", False)),
      m_stateAtom(XInternAtom(display, "_NET_WM_STATE", False)),
      m_aboveAtom(XInternAtom(display, "_NET_WM_STATE_ABOVE", False)),
      m_windowTypeAtom(XInternAtom(display, "_NET_WM_WINDOW_TYPE", False)),
      m_utilityTypeAtom(XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False)),
      m_wmStateAtom(XInternAtom(display, "WM_STATE", False)), m_cursors(display),
      m_input(display)
{
    // A held key repeats as presses only, so the layer sees its repeat flag.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    m_dndTarget = std::make_unique<CX11DndTarget>(display);
    m_hostChains = std::make_unique<CX11HostChains>(display);
    m_dndSource = std::make_unique<CX11DndSource>(display, [this](Window window) {
        return window == m_dndTarget->GetWindow() || FindWindow(window) != nullptr || m_hosts.count(window) != 0;
    });
    const int screen = DefaultScreen(display);
    SetVirtualScreen(RECT{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
}

CX11Connection::~CX11Connection()
{
    {
        CX11ErrorTrap trap(m_display);
        m_windows.clear();
        m_hostChains.reset();
        m_dndTarget.reset();
        m_dndSource.reset();
        m_dragImage.reset();
        m_cursors.FreeAll();
        XSync(m_display, False);
    }
    XCloseDisplay(m_display);
}

HWND CX11Connection::Adopt(Window host)
{
    auto known = m_hosts.find(host);
    if (known != m_hosts.end() && IsWindow(known->second))
        return known->second;
    XWindowAttributes attributes;
    int rootX = 0;
    int rootY = 0;
    {
        CX11ErrorTrap trap(m_display);
        Window child = None;
        if (XGetWindowAttributes(m_display, host, &attributes) == 0
            || !XTranslateCoordinates(m_display, host, m_root, 0, 0, &rootX, &rootY, &child))
            return nullptr;
        // Only the structure: the host selects the buttons on its own window, and only one
        // client may; our input comes through our own child window.
        XSelectInput(m_display, host, StructureNotifyMask);
        XSync(m_display, False);
        if (trap.GetErrorCount() != 0)
            return nullptr;
        m_hostChains->Watch(host);
    }
    const HWND hwnd = CreateForeignWindow(nullptr, WS_VISIBLE, rootX, rootY, attributes.width, attributes.height);
    if (hwnd == nullptr)
        return nullptr;
    m_hosts[host] = hwnd;
    m_hostIds[hwnd] = host;
    return hwnd;
}

void CX11Connection::Release(HWND hostWindow)
{
    auto found = m_hostIds.find(hostWindow);
    if (found == m_hostIds.end())
        return;
    {
        CX11ErrorTrap trap(m_display);
        m_hostChains->Forget(found->second);
        XSelectInput(m_display, found->second, NoEventMask);
        XFlush(m_display);
    }
    // The layer's children go with it, as with any window; the host's X window stays.
    DestroyWindow(hostWindow);
}

void CX11Connection::Forget(HWND hwnd)
{
    {
        std::lock_guard lock(m_mutex);
        m_changed.erase(hwnd);
        m_damage.erase(hwnd);
    }
    m_keptOverOwner.erase(hwnd);
    m_awaitingHost.erase(hwnd);
    const bool tookKeyboard = m_takingKeyboard.erase(hwnd) != 0;
    m_keyboardTakenBack.erase(hwnd);
    m_keyboardTaken.erase(hwnd);
    m_takingKeyboardFromOursOnly.erase(hwnd);
    m_askingAttention.erase(hwnd);
    m_input.Forget(hwnd);
    if (auto host = m_hostIds.find(hwnd); host != m_hostIds.end()) {
        m_hosts.erase(host->second);
        m_hostIds.erase(host);
    }
    auto found = m_windows.find(hwnd);
    if (found == m_windows.end())
        return;
    CX11ErrorTrap trap(m_display);
    m_glConfigs.erase(hwnd);
    const Window id = found->second->GetId();
    HoldReleasesOf(id);
    GiveKeyboardBack(id);
    KeepSubwindowsOf(id);
    m_windowsById.erase(id);
    m_windows.erase(found);
    m_dndTarget->Forget(id);
    // Every key was ours wherever the server sent it while the box had the keyboard. That ends
    // with the box, not at the loop's next round, which may come only once the box's answer was
    // acted on (a fallback skin loaded): a key typed over the editor meanwhile is the host's. The
    // next round claims the keys the editor's focus reads again.
    if (tookKeyboard) {
        for (auto& [child, window] : m_windows)
            window->ClaimKeys(false, {});
        m_keyClaimsStale = true;
    }
    XFlush(m_display);
}

bool CX11Connection::IsEmpty() const
{
    return m_hosts.empty() && m_windows.empty();
}

bool CX11Connection::IsHostWindow(HWND hwnd) const
{
    return m_hostIds.count(hwnd) != 0;
}

void CX11Connection::MarkChanged(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    m_changed.insert(hwnd);
}

void CX11Connection::AddDamage(HWND hwnd, const RECT& rect)
{
    std::lock_guard lock(m_mutex);
    auto [entry, added] = m_damage.emplace(hwnd, rect);
    if (!added)
        entry->second = Union(entry->second, rect);
}

int CX11Connection::GetDescriptor() const
{
    return ConnectionNumber(m_display);
}

bool CX11Connection::Flush()
{
    ApplyChanges();
    std::vector<XID> vanished;
    {
        CX11ErrorTrap trap(m_display);
        // A popup's grab follows its map at once, not after the drawing: a key pressed as soon as
        // the popup shows is the popup's, not the window's that had the keyboard.
        UpdatePointerGrab();
        PresentDamage();
        FollowTypingFocus();
        UpdateCursor();
        XFlush(m_display);
        vanished = trap.TakeVanishedWindows();
    }
    HandleVanished(vanished);
    return XEventsQueued(m_display, QueuedAlready) > 0;
}

void CX11Connection::PresentDamage()
{
    std::map<HWND, RECT> damage;
    {
        std::lock_guard lock(m_mutex);
        damage.swap(m_damage);
    }
    for (const auto& [hwnd, rect] : damage) {
        auto found = m_windows.find(hwnd);
        CDCTarget target;
        if (found == m_windows.end() || !GetWindowTarget(hwnd, target) || target.owner != hwnd)
            continue;
        found->second->Present(target.image, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}

// The layer has one cursor, the one its windows set last; it shows over our windows.
void CX11Connection::UpdateCursor()
{
    const Cursor cursor = m_cursors.GetCursor(GetCursor());
    for (auto& [hwnd, window] : m_windows)
        window->SetCursor(cursor);
}

void CX11Connection::UpdatePointerGrab()
{
    Window wanted = None;
    auto found = m_windows.find(GetCapture());
    if (found != m_windows.end() && found->second->GetKind() == CX11Window::EKind::Popup
        && (GetWindowLongPtr(found->first, GWL_STYLE) & WS_VISIBLE) != 0)
        wanted = found->second->GetId();
    if (wanted == m_pointerGrab)
        return;
    if (m_pointerGrab != None) {
        XUngrabPointer(m_display, CurrentTime);
        XUngrabKeyboard(m_display, CurrentTime);
    }
    m_pointerGrab = None;
    if (wanted == None)
        return;
    // The keys too, wherever the pointer is: the popup's own keys move, choose and dismiss. They
    // are taken first, so that no key typed once the popup shows goes elsewhere while the
    // pointer's grab waits for its answer.
    const bool keys = XGrabKeyboard(m_display, wanted, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (XGrabPointer(m_display, wanted, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime)
        == GrabSuccess)
        m_pointerGrab = wanted;
    else if (keys)
        XUngrabKeyboard(m_display, CurrentTime);
}

Window CX11Connection::FindXWindow(HWND hwnd) const
{
    if (auto host = m_hostIds.find(hwnd); host != m_hostIds.end())
        return host->second;
    auto found = m_windows.find(hwnd);
    return found != m_windows.end() ? found->second->GetId() : None;
}

CX11Window* CX11Connection::FindWindow(Window id)
{
    auto found = m_windowsById.find(id);
    if (found == m_windowsById.end())
        return nullptr;
    auto window = m_windows.find(found->second);
    return window != m_windows.end() ? window->second.get() : nullptr;
}

} // namespace Platform::X11
