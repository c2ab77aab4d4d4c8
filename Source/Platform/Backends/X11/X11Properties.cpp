#include "Platform/Backends/X11/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace Platform::X11 {

namespace {

// The property's type (None without the property) and, when it holds one 32-bit item of the
// type asked for, that item (held says so).
Atom ReadSingleItem(Display* display, Window window, Atom property, Atom asked, unsigned long& item, bool& held)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, asked, &type, &format, &count, &after, &data)
        != Success)
        type = None;
    held = data != nullptr && format == 32 && count == 1;
    if (held)
        item = *reinterpret_cast<unsigned long*>(data);
    if (data != nullptr)
        XFree(data);
    return type;
}

// The window's root and parent; false when the server knows the window no more.
bool QueryParent(Display* display, Window window, Window& root, Window& parent)
{
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return false;
    if (children != nullptr)
        XFree(children);
    return true;
}

// The child of the root that holds the window (the window itself under the root); None when the
// server knows a window no more.
Window FindRootChild(Display* display, Window window, Window& root)
{
    // A tree never loops; the bound guards against one changed meanwhile.
    for (int depth = 0; depth < 64 && window != None; ++depth) {
        Window parent = None;
        if (!QueryParent(display, window, root, parent))
            return None;
        if (parent == root)
            return window;
        window = parent;
    }
    return None;
}

} // namespace

bool HasProperty(Display* display, Window window, Atom property)
{
    unsigned long item = 0;
    bool held = false;
    return ReadSingleItem(display, window, property, AnyPropertyType, item, held) != None;
}

bool ReadSingleItemProperty(Display* display, Window window, Atom property, Atom type, unsigned long& item)
{
    unsigned long read = 0;
    bool held = false;
    if (ReadSingleItem(display, window, property, type, read, held) != type || !held)
        return false;
    item = read;
    return true;
}

Window ReadWindowProperty(Display* display, Window window, Atom property)
{
    unsigned long item = None;
    return ReadSingleItemProperty(display, window, property, XA_WINDOW, item) ? static_cast<Window>(item) : None;
}

std::vector<Window> ListWindowsUpToClient(Display* display, Window window, Atom wmState)
{
    std::vector<Window> windows;
    for (Window current = window; current != None;) {
        windows.push_back(current);
        if (HasProperty(display, current, wmState))
            break;
        Window root = None;
        Window parent = None;
        if (!QueryParent(display, current, root, parent))
            return {};
        if (parent == root || parent == None)
            break;
        current = parent;
    }
    return windows;
}

bool IsManagedClient(Display* display, Window window)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    // The state is the first of the property's items; the icon window follows it.
    unsigned long state = WithdrawnState;
    bool held = false;
    XWindowAttributes attributes;
    return ReadSingleItem(display, window, wmState, wmState, state, held) == wmState && held && state == NormalState
        && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

Window FindParentWindow(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    if (!QueryParent(display, window, root, parent))
        return None;
    return parent == root ? None : parent;
}

bool IsStackedAbove(Display* display, Window upper, Window lower)
{
    Window root = None;
    const Window top = FindRootChild(display, upper, root);
    const Window bottom = FindRootChild(display, lower, root);
    Window unusedRoot = None;
    Window unusedParent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (top == None || bottom == None || top == bottom
        || XQueryTree(display, root, &unusedRoot, &unusedParent, &children, &count) == 0)
        return false;
    // Bottom first.
    int topAt = -1;
    int bottomAt = -1;
    for (unsigned int index = 0; index < count; ++index) {
        if (children[index] == top)
            topAt = static_cast<int>(index);
        else if (children[index] == bottom)
            bottomAt = static_cast<int>(index);
    }
    if (children != nullptr)
        XFree(children);
    return topAt >= 0 && bottomAt >= 0 && topAt > bottomAt;
}

void RestackAbove(Display* display, Window window, Window sibling)
{
    Window root = None;
    const Window ours = FindRootChild(display, window, root);
    const Window theirs = FindRootChild(display, sibling, root);
    if (ours == None || theirs == None || ours == theirs)
        return;
    if (ours != window) {
        // Managers take restacks only from pagers (source 2), and stack the client's frame.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "_NET_RESTACK_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = static_cast<long>(sibling);
        event.xclient.data.l[2] = Above;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        return;
    }
    XWindowChanges changes{};
    changes.sibling = theirs;
    changes.stack_mode = Above;
    XConfigureWindow(display, window, CWSibling | CWStackMode, &changes);
}

} // namespace Platform::X11
