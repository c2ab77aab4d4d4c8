#pragma once

#include "PlatformX11/X11WindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace X11Tests {

// openbox on the tests' display server for as long as the object lives: a real window manager,
// which frames, places, maps and marks windows in its own order and time, where the stand-in
// only plays its marks. Not running when openbox is not installed or did not take the screen.
class COpenboxProcess {
public:
    explicit COpenboxProcess(Display* display) : m_display(display)
    {
        if (display == nullptr || ::access("/usr/bin/openbox", X_OK) != 0)
            return;
        char program[] = "/usr/bin/openbox";
        char noSession[] = "--sm-disable";
        char* arguments[] = {program, noSession, nullptr};
        if (::posix_spawn(&m_child, program, nullptr, nullptr, arguments, environ) != 0) {
            m_child = 0;
            return;
        }
        // A manager owns the screen's WM_S0 selection once it manages it.
        const Atom selection = XInternAtom(display, "WM_S0", False);
        // A bound that only ends a wait for what never comes, generous for a loaded machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (XGetSelectionOwner(display, selection) == None && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_running = XGetSelectionOwner(display, selection) != None;
    }
    ~COpenboxProcess()
    {
        if (m_child == 0)
            return;
        // It gives its windows back to the root as it leaves, for the tests that follow.
        ::kill(m_child, SIGTERM);
        int status = 0;
        ::waitpid(m_child, &status, 0);
        XSync(m_display, False);
    }
    COpenboxProcess(const COpenboxProcess&) = delete;
    COpenboxProcess& operator=(const COpenboxProcess&) = delete;

    bool IsRunning() const { return m_running; }

private:
    Display* m_display;
    pid_t m_child = 0;
    bool m_running = false;
};

// The client windows a window manager manages (they carry WM_STATE) among the frames under the
// root, shown and not `except`, that the test wants; None when there is none. The server is held
// while looking, since other connections make and destroy windows meanwhile.
inline Window FindManagedClient(Display* display, const std::vector<Window>& except,
                                const std::function<bool(Window)>& wanted)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const auto isClient = [&](Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool has = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                            &count, &after, &data) == Success && type != None;
        if (data != nullptr)
            XFree(data);
        XWindowAttributes attributes;
        return has && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    };
    Window result = None;
    XGrabServer(display);
    std::vector<Window> pending = ListChildWindows(display, DefaultRootWindow(display));
    while (!pending.empty() && result == None) {
        const Window window = pending.back();
        pending.pop_back();
        if (isClient(window)) {
            if (std::find(except.begin(), except.end(), window) == except.end() && wanted(window))
                result = window;
            continue;
        }
        for (Window child : ListChildWindows(display, window))
            pending.push_back(child);
    }
    XUngrabServer(display);
    XFlush(display);
    return result;
}

// The state a window manager marked the client with (WM_STATE's first item): NormalState or
// IconicState while it manages the client, WithdrawnState without a mark.
inline long ReadManagedState(Display* display, Window client)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long state = WithdrawnState;
    if (XGetWindowProperty(display, client, wmState, 0, 1, False, wmState, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && type == wmState && format == 32 && count == 1)
        state = *reinterpret_cast<const long*>(data);
    if (data != nullptr)
        XFree(data);
    return state;
}

// The window manager's stacking order of its clients, bottom first (_NET_CLIENT_LIST_STACKING).
inline std::vector<Window> ReadClientStacking(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> stacking;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False),
                           0, 1024, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && format == 32) {
        const auto* windows = reinterpret_cast<const long*>(data);
        for (unsigned long index = 0; index < count; ++index)
            stacking.push_back(static_cast<Window>(windows[index]));
    }
    if (data != nullptr)
        XFree(data);
    return stacking;
}

// Whether the manager stacks the client `upper` above the client `lower`.
inline bool IsStackedAbove(Display* display, Window upper, Window lower)
{
    const std::vector<Window> stacking = ReadClientStacking(display);
    const auto up = std::find(stacking.begin(), stacking.end(), upper);
    const auto low = std::find(stacking.begin(), stacking.end(), lower);
    return up != stacking.end() && low != stacking.end() && up > low;
}

// The window the manager says is active (_NET_ACTIVE_WINDOW); None without one.
inline Window ReadActiveWindow(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0,
                           1, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && format == 32 && count == 1)
        active = static_cast<Window>(*reinterpret_cast<const long*>(data));
    if (data != nullptr)
        XFree(data);
    return active;
}

} // namespace X11Tests
