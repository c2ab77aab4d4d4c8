#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace Platform::X11 {

// Drag sources look for a window that takes drops at the top-level client window under the
// pointer: the one a window manager manages (it carries WM_STATE), else the child of the root.
// The host's top-level client around a window of ours in the host's window is told to send
// drags to our target window (XdndAware and XdndProxy), unless the host takes drops there
// itself: then they stay the host's. A host window not managed yet is watched, so that the
// proxy moves to the client window once the window manager has framed it.
class CX11DndProxies {
public:
    // `target` is the window drags are sent to.
    CX11DndProxies(Display* display, Window target, long version);
    CX11DndProxies(const CX11DndProxies&) = delete;
    CX11DndProxies& operator=(const CX11DndProxies&) = delete;

    // A window of ours inside a host's window.
    void Add(Window inHost);
    // That window goes: a proxy no other window of ours needs is taken back.
    void Remove(Window inHost);
    // Every proxy still ours is taken back; the watched windows are left alone.
    void TakeBackAll();
    // The clients around the windows of ours may have changed: the proxies follow.
    void Update();

private:
    // The client window around the window; None when the server no longer has the window.
    Window FindClient(Window inHost);
    bool IsHostsOwn(Window client) const;

    Display* m_display;
    Window m_target;
    long m_version;
    Atom m_aware;
    Atom m_proxy;
    Atom m_wmState;
    std::vector<Window> m_inHost;
    // The client windows given the proxy.
    std::vector<Window> m_proxied;
};

} // namespace Platform::X11
