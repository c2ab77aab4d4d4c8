#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace X11Tests {

// A window of the host's window group, of the type given, transient for the owner when one is
// named, modal when asked; not shown yet.
inline Window MakeHostGroupWindow(Display* display, Window leader, Window owner, const char* type, bool modal)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 700, 500, 0, 0,
                                              BlackPixel(display, DefaultScreen(display)));
    XWMHints hints{};
    hints.flags = InputHint | WindowGroupHint;
    hints.input = True;
    hints.window_group = leader;
    XSetWMHints(display, window, &hints);
    if (owner != None)
        XSetTransientForHint(display, window, owner);
    const Atom typeAtom = XInternAtom(display, type, False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&typeAtom), 1);
    if (modal) {
        const Atom modalAtom = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&modalAtom), 1);
    }
    return window;
}

// The window acts for the user's action of now, as a host's window opened or typed into by the
// user does: its _NET_WM_USER_TIME is the server's time, read from a property change. The
// window's own choice of events stays. The time stamped.
inline Time StampUserTimeNow(Display* display, Window window)
{
    XWindowAttributes attributes;
    const long mask = XGetWindowAttributes(display, window, &attributes) != 0 ? attributes.your_event_mask : NoEventMask;
    XSelectInput(display, window, mask | PropertyChangeMask);
    const Atom userTime = XInternAtom(display, "_NET_WM_USER_TIME", False);
    XChangeProperty(display, window, userTime, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    const unsigned long now = event.xproperty.time;
    XChangeProperty(display, window, userTime, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&now), 1);
    XSelectInput(display, window, mask);
    return now;
}

// Asks the window manager to activate the window (_NET_ACTIVE_WINDOW), for an application (1) as
// the user time given, or for the user's pick in a taskbar or pager (2).
inline void AskActivation(Display* display, Window window, long source, Time time)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = source;
    event.xclient.data.l[1] = static_cast<long>(time);
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

} // namespace X11Tests
