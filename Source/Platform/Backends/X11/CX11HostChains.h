#pragma once

#include <X11/Xlib.h>

#include <map>
#include <vector>

namespace Platform::X11 {

// Where the hosts' windows stand: each one and the windows above it, up to its top-level client
// (see ListWindowsUpToClient), watched for reparenting and for the WM_STATE of a window manager
// that manages one of them. Hosts open the editor before their window is shown (in a window of
// their own under the root, embedded into the plug-in's window afterwards, which is mapped and
// managed only then), so the client that owners and drop proxies name comes later: Handle tells
// when it may have changed. Their focus events come to the connection.
class CX11HostChains {
public:
    explicit CX11HostChains(Display* display);
    ~CX11HostChains();
    CX11HostChains(const CX11HostChains&) = delete;
    CX11HostChains& operator=(const CX11HostChains&) = delete;

    // An adopted host's window, whose own events the connection already selects.
    void Watch(Window host);
    void Forget(Window host);
    // A reparenting or a window manager's mark in a watched chain: the chains are followed
    // anew, and true.
    bool Handle(const XEvent& event);

private:
    void Follow(Window host);
    bool IsWatched(Window window) const;
    void Select(Window window, bool watched);

    Display* m_display;
    Atom m_wmState;
    // For each host, the windows above it that are watched (the host's own events are the
    // connection's).
    std::map<Window, std::vector<Window>> m_chains;
};

} // namespace Platform::X11
