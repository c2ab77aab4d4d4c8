#include "Platform/Backends/X11/X11KeyForwarding.h"

#include "Platform/Backends/X11/X11Pointer.h"

#include <vector>

namespace Platform::X11 {

bool TakeAutoRepeat(Display* display, const XKeyEvent& release)
{
    if (release.type != KeyRelease || XEventsQueued(display, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    XPeekEvent(display, &next);
    if (next.type != KeyPress || next.xkey.keycode != release.keycode || next.xkey.time != release.time)
        return false;
    XNextEvent(display, &next);
    return true;
}

std::vector<Window> ListWindowsUnderPointer(Display* display, Window from)
{
    std::vector<Window> path{from};
    for (int depth = 0; depth < 64; ++depth) {
        CPointerQuery pointer;
        if (!QueryPointer(display, path.back(), pointer) || pointer.child == None)
            break;
        path.push_back(pointer.child);
    }
    return path;
}

Window SendKeyOn(Display* display, const XKeyEvent& event, const std::function<bool(Window)>& accepts)
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == None)
        return None;
    const Window root = event.root != None ? event.root : DefaultRootWindow(display);
    // Down the windows under the pointer from the focus window (from the root when the focus
    // follows the pointer); the focus window itself when the pointer is elsewhere.
    const std::vector<Window> path = ListWindowsUnderPointer(display, focus == PointerRoot ? root : focus);
    // The server gives the key to the deepest of them that a client reads keys in, the others
    // passing it up; the event names that window, as the client that gets it looks its windows
    // up by the name.
    const long mask = event.type == KeyPress ? KeyPressMask : KeyReleaseMask;
    Window target = None;
    for (auto window = path.rbegin(); window != path.rend() && target == None; ++window) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, *window, &attributes) == 0)
            return None;
        if ((attributes.all_event_masks & mask) != 0)
            target = *window;
        else if ((attributes.do_not_propagate_mask & mask) != 0)
            return None;
    }
    if (target == None || target == root || !accepts(target))
        return None;
    SendKeyTo(display, event, target);
    return target;
}

void SendKeyTo(Display* display, const XKeyEvent& event, Window target)
{
    const Window root = event.root != None ? event.root : DefaultRootWindow(display);
    const long mask = event.type == KeyPress ? KeyPressMask : KeyReleaseMask;
    XKeyEvent sent = event;
    sent.window = target;
    sent.subwindow = None;
    sent.send_event = True;
    Window child = None;
    XTranslateCoordinates(display, root, target, event.x_root, event.y_root, &sent.x, &sent.y, &child);
    XEvent wrapped;
    wrapped.xkey = sent;
    XSendEvent(display, target, False, mask, &wrapped);
}

} // namespace Platform::X11
