#include "Platform/Backends/X11/CX11DndProxies.h"

#include "Platform/Backends/X11/X11Properties.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace Platform::X11 {

namespace {

bool Holds(const std::vector<Window>& windows, Window window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

} // namespace

CX11DndProxies::CX11DndProxies(Display* display, Window target, long version)
    : m_display(display), m_target(target), m_version(version), m_aware(XInternAtom(display, "XdndAware", False)),
      m_proxy(XInternAtom(display, "XdndProxy", False)), m_wmState(XInternAtom(display, "WM_STATE", False))
{
}

void CX11DndProxies::Add(Window inHost)
{
    if (!Holds(m_inHost, inHost))
        m_inHost.push_back(inHost);
    Update();
}

void CX11DndProxies::Remove(Window inHost)
{
    // Called for every window that goes, menus and boxes among them: only ours in a host change
    // anything, and an update costs round trips to the server.
    const auto gone = std::remove(m_inHost.begin(), m_inHost.end(), inHost);
    if (gone == m_inHost.end())
        return;
    m_inHost.erase(gone, m_inHost.end());
    Update();
}

void CX11DndProxies::TakeBackAll()
{
    m_inHost.clear();
    Update();
}

void CX11DndProxies::Update()
{
    std::vector<Window> clients;
    std::vector<Window> gone;
    for (Window inHost : m_inHost) {
        const Window client = FindClient(inHost);
        if (client == None)
            gone.push_back(inHost);
        else if (!Holds(clients, client))
            clients.push_back(client);
    }
    for (Window window : gone)
        m_inHost.erase(std::remove(m_inHost.begin(), m_inHost.end(), window), m_inHost.end());
    // Only what still names our window is ours to delete: a host may have set its own since.
    for (Window window : m_proxied)
        if (!Holds(clients, window) && ReadWindowProperty(m_display, window, m_proxy) == m_target) {
            XDeleteProperty(m_display, window, m_proxy);
            XDeleteProperty(m_display, window, m_aware);
        }
    m_proxied.erase(std::remove_if(m_proxied.begin(), m_proxied.end(),
                                   [&](Window window) { return !Holds(clients, window); }),
                    m_proxied.end());
    for (Window client : clients) {
        if (Holds(m_proxied, client) || IsHostsOwn(client))
            continue;
        XChangeProperty(m_display, client, m_proxy, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&m_target), 1);
        XChangeProperty(m_display, client, m_aware, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&m_version), 1);
        m_proxied.push_back(client);
    }
}

Window CX11DndProxies::FindClient(Window inHost)
{
    const Window parent = FindParentWindow(m_display, inHost);
    const std::vector<Window> above = parent != None ? ListWindowsUpToClient(m_display, parent, m_wmState)
                                                     : std::vector<Window>{};
    return above.empty() ? None : above.back();
}

// A host that takes drops on its top-level itself, directly or through a proxy of its own.
bool CX11DndProxies::IsHostsOwn(Window client) const
{
    return HasProperty(m_display, client, m_aware) || HasProperty(m_display, client, m_proxy);
}

} // namespace Platform::X11
