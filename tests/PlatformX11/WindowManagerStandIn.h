#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace X11Tests {

// The frame FrameAsAManagerWould puts around a client: a border and a title bar above; and a
// place for it where a test needs none of its own.
constexpr int kFrameBorder = 5;
constexpr int kFrameTitleBar = 25;
constexpr int kFrameX = 300, kFrameY = 200;

// Plays a window manager's part for a host's window: WM_STATE on the client window, as a manager
// puts it on the windows it manages.
inline void MarkManaged(Display* display, Window client)
{
    const Atom state = XInternAtom(display, "WM_STATE", False);
    const long normal[] = {NormalState, None};
    XChangeProperty(display, client, state, state, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal),
                    2);
    XSync(display, False);
}

// Plays a window manager's part for a host's top-level window: a frame at (x, y) around it, and
// WM_STATE on it unless it is only framed yet. The frame goes with the connection that made it.
inline Window FrameAsAManagerWould(Display* display, Window client, int x, int y, int width, int height,
                                   bool managed = true)
{
    const Window frame = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width + 2 * kFrameBorder,
                                             height + kFrameTitleBar + kFrameBorder, 0, 0,
                                             WhitePixel(display, DefaultScreen(display)));
    XReparentWindow(display, client, frame, kFrameBorder, kFrameTitleBar);
    if (managed)
        MarkManaged(display, client);
    XMapWindow(display, frame);
    XSync(display, False);
    return frame;
}

// Tells a client where its top-level window stands, in root coordinates, as a window manager
// does in answer to each request about it: a synthetic ConfigureNotify.
inline void TellPlaceAsAManagerWould(Display* display, Window window, int rootX, int rootY)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return;
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = rootX;
    event.xconfigure.y = rootY;
    event.xconfigure.width = attributes.width;
    event.xconfigure.height = attributes.height;
    event.xconfigure.border_width = attributes.border_width;
    event.xconfigure.above = None;
    event.xconfigure.override_redirect = False;
    XSendEvent(display, window, False, StructureNotifyMask, &event);
    XSync(display, False);
}

// Moves a client's top-level window as a window manager does when the user drags it: the window
// goes there, and its client hears where.
inline void MoveAsAManagerWould(Display* display, Window window, int rootX, int rootY)
{
    XMoveWindow(display, window, rootX, rootY);
    TellPlaceAsAManagerWould(display, window, rootX, rootY);
}

// A window's place on the screen, as a window manager sees it: its root position and size.
struct CRootRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
    bool Contains(int pointX, int pointY) const
    {
        return pointX >= x && pointX < x + width && pointY >= y && pointY < y + height;
    }
};

inline CRootRectangle ReadRootRectangle(Display* display, Window window)
{
    CRootRectangle rectangle;
    XWindowAttributes attributes;
    Window child = None;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        rectangle.width = attributes.width;
        rectangle.height = attributes.height;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &rectangle.x, &rectangle.y, &child);
    }
    return rectangle;
}

// WM_TRANSIENT_FOR, None without one.
inline Window ReadTransientFor(Display* display, Window window)
{
    Window owner = None;
    return XGetTransientForHint(display, window, &owner) != 0 ? owner : None;
}

// The position the window asks the window manager for (WM_NORMAL_HINTS); false without one.
inline bool ReadPositionHint(Display* display, Window window, int& x, int& y)
{
    XSizeHints hints;
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0 || (hints.flags & (USPosition | PPosition)) == 0)
        return false;
    x = hints.x;
    y = hints.y;
    return true;
}

} // namespace X11Tests
