#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11Properties.h"
#include "Platform/Backends/X11/X11WorkArea.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/System/Threads.h"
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

// Where a window's client area lies in its parent's client area (the screen for a top-level).
CX11Window::CGeometry ClientGeometry(const CWindowPlacement& placement)
{
    const RECT margins = GetNonClientMargins(placement.style, placement.exStyle);
    const RECT& r = placement.rect;
    return CX11Window::CGeometry{r.left + margins.left, r.top + margins.top,
                                 std::max<int>(r.right - r.left - margins.left - margins.right, 0),
                                 std::max<int>(r.bottom - r.top - margins.top - margins.bottom, 0)};
}

// A box's own timers count from 1.
constexpr UINT_PTR kHostWindowWaitTimer = 0x7A0B;

// The box waited long enough for its host's window: it shows where it stands. The timer ends
// the wait itself: it counts whole milliseconds and may run a little before the wait's end.
void EndHostWindowWait(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hwnd, id);
    if (CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection())
        connection->EndWaitForHostWindow(hwnd);
}

bool IsForeign(HWND hwnd)
{
    bool foreign = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { foreign = window.foreign; });
    return foreign;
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

void CX11Connection::KeepOverOwner(HWND hwnd, POINT place)
{
    m_keptOverOwner[hwnd] = place;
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

void CX11Connection::ApplyChanges()
{
    std::set<HWND> changed;
    {
        std::lock_guard lock(m_mutex);
        changed.swap(m_changed);
    }
    for (HWND hwnd : changed)
        Update(hwnd);
    // Sent with the windows shown: a dialog or menu shown takes the keys from its first one.
    m_keyClaimsStale = m_keyClaimsStale || !changed.empty();
    FollowKeyClaims();
    // A subwindow follows the windows between it and its real ancestor too.
    if (changed.empty())
        return;
    CX11ErrorTrap trap(m_display);
    for (auto& [hwnd, window] : m_windows)
        if (window->IsSubwindow())
            UpdateSubwindow(hwnd, *window);
}

// Decides what real window, if any, the layer window needs now, and makes the X side so.
void CX11Connection::Update(HWND hwnd)
{
    CWindowPlacement placement;
    if (!ReadPlacement(hwnd, placement) || IsHostWindow(hwnd) || IsForeign(hwnd))
        return;
    auto found = m_windows.find(hwnd);
    CX11Window* window = found != m_windows.end() ? found->second.get() : nullptr;
    if (window != nullptr && window->IsSubwindow())
        return;
    const bool visible = (placement.style & WS_VISIBLE) != 0;
    CX11Window::EKind kind = CX11Window::EKind::Child;
    Window parent = m_root;
    if (placement.child) {
        auto host = m_hostIds.find(placement.parent);
        if (host == m_hostIds.end()) {
            // Out of the host's window (back into the hidden one): unmapped, drawing into its
            // new top-level's pixels again.
            if (window != nullptr && window->GetKind() == CX11Window::EKind::Child) {
                window->Map(false);
                SetWindowOwnsPixels(hwnd, false);
            }
            return;
        }
        parent = host->second;
    } else {
        if (window == nullptr && !visible)
            return;
        kind = (placement.style & WS_POPUP) != 0 ? CX11Window::EKind::Popup : CX11Window::EKind::TopLevel;
        // An owner shown in the same round goes first, so its window is there to be named.
        if (window == nullptr && placement.parent != nullptr && FindXWindow(placement.parent) == None
            && m_updating.insert(hwnd).second) {
            Update(placement.parent);
            m_updating.erase(hwnd);
            found = m_windows.find(hwnd);
            window = found != m_windows.end() ? found->second.get() : nullptr;
        }
    }
    const CX11Window::CGeometry geometry = ClientGeometry(placement);
    CX11ErrorTrap trap(m_display);
    if (window != nullptr && window->GetKind() != kind) {
        const Window id = window->GetId();
        KeepSubwindowsOf(id);
        m_windowsById.erase(id);
        m_windows.erase(found);
        m_dndTarget->Forget(id);
        window = nullptr;
    }
    if (window == nullptr) {
        auto created = std::make_unique<CX11Window>(m_display, hwnd, kind, parent, geometry);
        window = created.get();
        m_windowsById[window->GetId()] = hwnd;
        m_windows[hwnd] = std::move(created);
        // Other programs' drags find our windows; inside a host's, through the proxy.
        if (kind != CX11Window::EKind::Popup)
            m_dndTarget->MarkAware(window->GetId(), kind == CX11Window::EKind::Child);
        if (kind != CX11Window::EKind::Child) {
            char title[256];
            GetWindowText(hwnd, title, sizeof title);
            window->SetTitle(title);
            if (placement.parent != nullptr)
                window->SetTransientFor(FindTransientOwner(placement.parent));
            NoteUserTime(hwnd, *window);
        }
    } else if (window->GetParent() != parent) {
        window->Reparent(parent, geometry);
        // Into another host's window, under another top-level.
        m_dndTarget->MarkAware(window->GetId(), kind == CX11Window::EKind::Child);
    } else if (!(window->GetGeometry() == geometry)) {
        window->Place(geometry);
    }
    if (kind == CX11Window::EKind::Child)
        SetWindowOwnsPixels(hwnd, true);
    else {
        BYTE alpha = 255;
        DWORD flags = 0;
        if (GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) != 0)
            window->SetOpacity(alpha, m_opacityAtom);
        else
            window->SetOpacity(255, m_opacityAtom);
        // A top-most window stays above the others, as the window manager keeps it; a tool
        // window (a dialog's) is a utility window of its owner's.
        if (kind == CX11Window::EKind::TopLevel) {
            window->SetAbove((placement.exStyle & WS_EX_TOPMOST) != 0, m_stateAtom, m_aboveAtom);
            window->SetWindowType(m_windowTypeAtom, (placement.exStyle & WS_EX_TOOLWINDOW) != 0 ? m_utilityTypeAtom : None);
        }
    }
    if (!visible) {
        HoldReleasesOf(window->GetId());
        GiveKeyboardBack(window->GetId());
        m_keyboardTaken.erase(hwnd);
    }
    window->Map(visible && !AwaitsHostWindow(hwnd, placement.parent));
    window->RaiseIfAsked();
}

bool CX11Connection::AwaitsHostWindow(HWND hwnd, HWND owner)
{
    const auto found = m_windows.find(hwnd);
    if (found == m_windows.end() || found->second->IsMapped() || m_keptOverOwner.count(hwnd) == 0)
        return false;
    HWND host = owner;
    for (int depth = 0; host != nullptr && !IsHostWindow(host) && depth < 64; ++depth)
        host = GetParent(host);
    XWindowAttributes attributes;
    if (host == nullptr || !IsHostWindow(host) || XGetWindowAttributes(m_display, m_hostIds[host], &attributes) == 0
        || attributes.map_state == IsViewable) {
        m_awaitingHost.erase(hwnd);
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    const auto entry = m_awaitingHost.emplace(hwnd, now + kHostWindowWait).first;
    if (now >= entry->second)
        return false;
    // Armed anew at every look, for what is left of the wait, so a timer lost meanwhile cannot
    // make the box wait for ever; without a timer the box does not wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(entry->second - now);
    if (SetTimer(hwnd, kHostWindowWaitTimer, static_cast<UINT>(left.count()), &EndHostWindowWait) == 0) {
        entry->second = now;
        return false;
    }
    return true;
}

void CX11Connection::EndWaitForHostWindow(HWND hwnd)
{
    const auto found = m_awaitingHost.find(hwnd);
    if (found == m_awaitingHost.end())
        return;
    found->second = std::min(found->second, std::chrono::steady_clock::now());
    MarkChanged(hwnd);
}

void CX11Connection::LookAgainForHostWindows()
{
    for (const auto& [hwnd, end] : m_awaitingHost)
        MarkChanged(hwnd);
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

Window CX11Connection::FindTransientOwner(HWND owner) const
{
    return FindTopLevelXWindow(FindXWindow(owner));
}

// A host's window was embedded into another, or a window manager now manages the window it lies
// in: the host's window is where the server shows it now, drops are proxied from its client, and
// our windows are transient for that client.
void CX11Connection::FollowHostClients()
{
    m_dndTarget->FollowHostClients();
    // Owners first: a window raised after the ones it owns would cover them without a manager.
    std::vector<std::pair<int, CX11Window*>> owned;
    for (const HWND hwnd : CWindowTable::GetInstance().GetTopLevelWindowsOfThread(GetCurrentThreadId())) {
        CWindowPlacement placement;
        if (!ReadPlacement(hwnd, placement) || placement.child || placement.parent == nullptr)
            continue;
        if (auto found = m_windows.find(hwnd); found != m_windows.end()
            && found->second->GetKind() == CX11Window::EKind::TopLevel)
            owned.emplace_back(CountOwnersOfOurs(hwnd), found->second.get());
    }
    std::stable_sort(owned.begin(), owned.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [owners, window] : owned) {
        CWindowPlacement placement;
        if (ReadPlacement(window->GetHandle(), placement)) {
            window->RenewTransientFor(FindTransientOwner(placement.parent));
            MarkChanged(window->GetHandle());
            TakeKeyboardFromOwner(window->GetHandle(), *window, FindTransientOwner(placement.parent));
        }
    }
    // Its size too: the host may size its window just after embedding it, and the size's event
    // comes after this one.
    KeepOwnedOverHosts([this] {
        std::vector<HWND> moved;
        for (const auto& [host, hwnd] : m_hosts) {
            XWindowAttributes attributes;
            RECT rect{};
            const bool resized = XGetWindowAttributes(m_display, host, &attributes) != 0 && GetWindowRect(hwnd, &rect)
                && (rect.right - rect.left != attributes.width || rect.bottom - rect.top != attributes.height);
            if (resized)
                SetWindowPos(hwnd, nullptr, 0, 0, attributes.width, attributes.height,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (FollowHostPosition(host) || resized)
                moved.push_back(hwnd);
        }
        return moved;
    }, false);
}

// A box or chooser over its owner while the host's window was elsewhere or sized otherwise (not
// shown yet, at a place the user never saw) follows it, also when the server shows it only later;
// a window the user moved away from there stays.
void CX11Connection::KeepOwnedOverHosts(const std::function<std::vector<HWND>()>& moveHosts, bool boxesOnly)
{
    struct COwned {
        HWND hwnd;
        HWND owner;
        int width;
        int height;
        bool overOwner;
    };
    std::vector<COwned> owned;
    for (const HWND hwnd : CWindowTable::GetInstance().GetTopLevelWindowsOfThread(GetCurrentThreadId())) {
        CWindowPlacement placement;
        if (!ReadPlacement(hwnd, placement) || placement.child || placement.parent == nullptr)
            continue;
        // Not over an owner the host withdrew: it stays where it is until the owner shows again.
        if (const auto ours = m_windows.find(hwnd); ours != m_windows.end() && ours->second->IsOwnerLetGo())
            continue;
        const int width = placement.rect.right - placement.rect.left;
        const int height = placement.rect.bottom - placement.rect.top;
        RECT owner{};
        GetWindowRect(placement.parent, &owner);
        const LONG centreX = (owner.left + owner.right) / 2;
        const LONG centreY = (owner.top + owner.bottom) / 2;
        const RECT& r = placement.rect;
        // A box or chooser where it was put over its owner, though the editor grew since or the work
        // area kept it off the owner's centre; another window over the owner's centre while the
        // host's window moves into its place.
        const auto kept = m_keptOverOwner.find(hwnd);
        const bool placed = kept != m_keptOverOwner.end() && kept->second.x == r.left && kept->second.y == r.top;
        const bool overCentre =
            !boxesOnly && centreX >= r.left && centreX < r.right && centreY >= r.top && centreY < r.bottom;
        owned.push_back(COwned{hwnd, placement.parent, width, height, placed || overCentre});
    }
    const std::vector<HWND> moved = moveHosts();
    for (const COwned& window : owned) {
        const bool hostMoved = std::any_of(moved.begin(), moved.end(), [&](HWND host) {
            return window.owner == host || IsChild(host, window.owner);
        });
        if (!window.overOwner || !hostMoved)
            continue;
        const POINT place = PlaceOverOwner(m_display, window.owner, window.width, window.height);
        SetWindowPos(window.hwnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (auto kept = m_keptOverOwner.find(window.hwnd); kept != m_keptOverOwner.end())
            kept->second = place;
    }
}

int CX11Connection::CountOwnersOfOurs(HWND hwnd) const
{
    int count = 0;
    CWindowPlacement placement;
    // An owner chain never loops back; the bound guards against a table changed meanwhile.
    for (HWND up = hwnd; count < 16 && ReadPlacement(up, placement) && placement.parent != nullptr; ++count) {
        const HWND top = GetTopLevelAncestor(placement.parent);
        const auto found = m_windows.find(top);
        if (found == m_windows.end() || found->second->GetKind() == CX11Window::EKind::Child)
            break;
        up = top;
    }
    return count;
}

// Transience names a top-level client window: the nearest one that a window manager manages
// (it carries WM_STATE), else, without a manager, the one under the root, which holds a host's
// window for an owner inside the editor.
Window CX11Connection::FindTopLevelXWindow(Window window) const
{
    if (window == None)
        return None;
    const std::vector<Window> upToClient = ListWindowsUpToClient(m_display, window, m_wmStateAtom);
    return upToClient.empty() ? None : upToClient.back();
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
