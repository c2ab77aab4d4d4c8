// The windows of ours over an owner in a host's window (boxes, choosers, hosted plug-ins' editors):
// where they stand and when they show as the host's window is embedded, managed, shown and moved,
// and the client window they are transient for.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Backends/X11/X11Properties.h"
#include "Platform/Backends/X11/X11WorkArea.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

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

} // namespace

void CX11Connection::KeepOverOwner(HWND hwnd, POINT place)
{
    m_keptOverOwner[hwnd] = place;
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
        || (attributes.map_state == IsViewable && !IsUnplacedHostWindow(m_hostIds[host]))) {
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

// A host may open the editor in a bare 1x1 window of its own under the root (override-redirect at
// the screen's corner, or one no window manager frames), shown, and embed it into its plug-in
// window later: the place the user will see is not known yet. Embedded, it is placed, whatever the
// size of the window it went into.
bool CX11Connection::IsUnplacedHostWindow(Window host) const
{
    XWindowAttributes attributes;
    return FindParentWindow(m_display, host) == None && !HasProperty(m_display, host, m_wmStateAtom)
        && XGetWindowAttributes(m_display, host, &attributes) != 0 && attributes.width <= 1 && attributes.height <= 1;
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

} // namespace Platform::X11
