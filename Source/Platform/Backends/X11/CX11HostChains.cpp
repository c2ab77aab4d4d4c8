#include "Platform/Backends/X11/CX11HostChains.h"

#include "Platform/Backends/X11/X11Properties.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

// The focus too: a box of ours takes the keyboard back when the host gives it to its window.
constexpr long kWatchedEvents = StructureNotifyMask | PropertyChangeMask | FocusChangeMask;

bool ChainHolds(const std::vector<Window>& windows, Window window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

} // namespace

CX11HostChains::CX11HostChains(Display* display)
    : m_display(display), m_wmState(XInternAtom(display, "WM_STATE", False))
{
}

CX11HostChains::~CX11HostChains()
{
    while (!m_chains.empty())
        Forget(m_chains.begin()->first);
}

void CX11HostChains::Watch(Window host)
{
    m_chains.try_emplace(host);
    Select(host, true);
    Follow(host);
}

void CX11HostChains::Forget(Window host)
{
    auto found = m_chains.find(host);
    if (found == m_chains.end())
        return;
    const std::vector<Window> chain = std::move(found->second);
    m_chains.erase(found);
    for (Window window : chain)
        if (!IsWatched(window))
            Select(window, false);
}

bool CX11HostChains::Handle(const XEvent& event)
{
    const bool change = (event.type == ReparentNotify && IsWatched(event.xreparent.window))
        || (event.type == PropertyNotify && event.xproperty.atom == m_wmState && IsWatched(event.xproperty.window));
    if (!change)
        return false;
    for (auto& [host, chain] : m_chains)
        Follow(host);
    return true;
}

// Each window above the host, up to its client, is watched before the walk is made again: a
// reparenting or a manager's mark made while the walk ran then shows in the next walk or comes
// as an event. Windows that left the chain are no longer watched.
void CX11HostChains::Follow(Window host)
{
    std::vector<Window> selected;
    std::vector<Window> chain;
    for (int walk = 0; walk < 4; ++walk) {
        chain = ListWindowsUpToClient(m_display, host, m_wmState);
        if (!chain.empty())
            chain.erase(chain.begin());
        const bool settled =
            std::all_of(chain.begin(), chain.end(), [&](Window window) { return ChainHolds(selected, window); });
        if (settled)
            break;
        for (Window window : chain)
            if (!ChainHolds(selected, window)) {
                Select(window, true);
                selected.push_back(window);
            }
    }
    std::vector<Window>& watched = m_chains[host];
    selected.insert(selected.end(), watched.begin(), watched.end());
    watched = chain;
    for (Window window : selected)
        if (!IsWatched(window))
            Select(window, false);
}

bool CX11HostChains::IsWatched(Window window) const
{
    for (const auto& [host, chain] : m_chains)
        if (host == window || ChainHolds(chain, window))
            return true;
    return false;
}

void CX11HostChains::Select(Window window, bool watched)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, window, &attributes) == 0)
        return;
    const long mask = watched ? attributes.your_event_mask | kWatchedEvents : attributes.your_event_mask & ~kWatchedEvents;
    if (mask != attributes.your_event_mask)
        XSelectInput(m_display, window, mask);
}

} // namespace Platform::X11
