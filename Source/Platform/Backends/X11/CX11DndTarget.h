#pragma once

#include "Platform/Backends/X11/CX11DndProxies.h"
#include "Platform/Backends/X11/CX11DropData.h"
#include "Platform/DragDrop/DragDrop.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace Platform::X11 {

// Drops from other programs (XDND, version 5) onto one connection's windows: the layer's drop
// targets registered on the window under the pointer get the drag as from a drag loop. Our
// real windows say they take drops; a host's top-level that takes none itself is given a proxy
// to our own window for as long as a window of ours is in it, so that sources address us.
class CX11DndTarget {
public:
    using CClock = std::function<std::chrono::steady_clock::time_point()>;

    // `now` tells how long a source has been silent.
    explicit CX11DndTarget(Display* display, CClock now = &std::chrono::steady_clock::now);
    ~CX11DndTarget();
    CX11DndTarget(const CX11DndTarget&) = delete;
    CX11DndTarget& operator=(const CX11DndTarget&) = delete;

    // A real window of ours; `inHost`: it lies in a host's window, whose top-level may need
    // the proxy.
    void MarkAware(Window window, bool inHost);
    // A window of ours goes (or leaves the host's window): the proxy that only it needed goes.
    void Forget(Window window);
    // A client message of the protocol is handled: true.
    bool Handle(const XClientMessageEvent& event);
    // The client around a host's window may have changed: the proxies follow.
    void FollowHostClients() { m_proxies.Update(); }
    Window GetWindow() const { return m_window; }
    // A source that went silent for 30 seconds ends its drag.
    void EndStaleDrag();

private:
    struct CAtoms {
        Atom aware, proxy, enter, position, status, leave, drop, finished, typeList, copy, move, link;
    };
    struct CDrag {
        Window source = None;
        // The window the source sends to, named in our answers.
        Window addressed = None;
        int version = 0;
        HWND window = nullptr;
        POINT point{};
        DWORD effect = DROPEFFECT_NONE;
        std::chrono::steady_clock::time_point last;
    };

    void Enter(const XClientMessageEvent& event);
    void Position(const XClientMessageEvent& event);
    void Drop(const XClientMessageEvent& event);
    void Leave();
    void Send(Window to, Atom type, long l1, long l2, long l3, long l4);
    std::vector<std::string> TypesOf(const XClientMessageEvent& event);
    Atom ActionOf(DWORD effect) const;
    DWORD EffectsOf(Atom action) const;
    DWORD PointerKeys();
    IDropTarget* CurrentTarget() const;

    Display* m_display;
    CClock m_now;
    Window m_window;
    CAtoms m_atoms{};
    CX11DndProxies m_proxies;
    std::optional<CDrag> m_drag;
    CX11DropData m_data;
};

} // namespace Platform::X11
