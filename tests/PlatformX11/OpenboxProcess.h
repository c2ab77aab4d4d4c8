#pragma once

#include "PlatformX11/X11PropertyItems.h"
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

// The state a window manager marked the client with (WM_STATE's first item): NormalState or
// IconicState while it manages the client, WithdrawnState without a mark.
inline long ReadManagedState(Display* display, Window client)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const std::vector<long> items = ReadPropertyItems(display, client, wmState, wmState, 1);
    return items.empty() ? WithdrawnState : items.front();
}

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
        m_running = XGetSelectionOwner(display, selection) != None && AwaitManaging(end);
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
    // openbox owns the selection before it manages the windows already shown, and the events it
    // reads while it starts (a window mapped meanwhile) it acts on only once another event comes:
    // a box mapped just then stays unmapped for as long as nothing else happens. A window of the
    // test's own, managed, shows that the manager runs its loop; a message to the root at each
    // look is the event that sets it going.
    bool AwaitManaging(std::chrono::steady_clock::time_point end) const
    {
        const Window probe = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        // It never takes the keyboard from the test's windows.
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = False;
        XSetWMHints(m_display, probe, &hints);
        XMapWindow(m_display, probe);
        XEvent wake{};
        wake.xclient.type = ClientMessage;
        wake.xclient.window = DefaultRootWindow(m_display);
        wake.xclient.message_type = XInternAtom(m_display, "ZORVIK_TEST_WAKE", False);
        wake.xclient.format = 32;
        bool managed = false;
        while (!managed && std::chrono::steady_clock::now() < end) {
            XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask, &wake);
            XSync(m_display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            managed = ReadManagedState(m_display, probe) != WithdrawnState;
        }
        XDestroyWindow(m_display, probe);
        XSync(m_display, False);
        return managed;
    }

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
        XWindowAttributes attributes;
        return !ReadPropertyItems(display, window, wmState, AnyPropertyType, 1).empty()
            && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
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

// The window manager's stacking order of its clients, bottom first (_NET_CLIENT_LIST_STACKING).
inline std::vector<Window> ReadClientStacking(Display* display)
{
    const std::vector<long> items = ReadPropertyItems(
        display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW);
    return std::vector<Window>(items.begin(), items.end());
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
    const std::vector<long> items = ReadPropertyItems(
        display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 1);
    return items.empty() ? None : static_cast<Window>(items.front());
}

} // namespace X11Tests
