// The real windows of the layer's windows: which one each needs, made and kept as the layer window
// is.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

// Where a window's client area lies in its parent's client area (the screen for a top-level).
CX11Window::CGeometry ClientGeometry(const CWindowPlacement& placement)
{
    const RECT margins = GetNonClientMargins(placement.style, placement.exStyle);
    const RECT& r = placement.rect;
    return CX11Window::CGeometry{r.left + margins.left, r.top + margins.top,
                                 std::max<int>(r.right - r.left - margins.left - margins.right, 0),
                                 std::max<int>(r.bottom - r.top - margins.top - margins.bottom, 0)};
}

bool IsForeign(HWND hwnd)
{
    bool foreign = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { foreign = window.foreign; });
    return foreign;
}

} // namespace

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

} // namespace Platform::X11
