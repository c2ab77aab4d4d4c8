#include "Platform/Backends/X11/X11Properties.h"

#include <X11/Xatom.h>

namespace Platform::X11 {

namespace {

// The property's type (None without the property) and, when it holds one 32-bit item of the
// type asked for, that item.
Atom ReadSingleItem(Display* display, Window window, Atom property, Atom asked, unsigned long& item)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, asked, &type, &format, &count, &after, &data)
        != Success)
        type = None;
    if (data != nullptr && format == 32 && count == 1)
        item = *reinterpret_cast<unsigned long*>(data);
    if (data != nullptr)
        XFree(data);
    return type;
}

} // namespace

bool HasProperty(Display* display, Window window, Atom property)
{
    unsigned long item = 0;
    return ReadSingleItem(display, window, property, AnyPropertyType, item) != None;
}

Window ReadWindowProperty(Display* display, Window window, Atom property)
{
    unsigned long item = None;
    return ReadSingleItem(display, window, property, XA_WINDOW, item) == XA_WINDOW ? static_cast<Window>(item) : None;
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
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &root, &parent, &children, &count) == 0)
            return {};
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == None)
            break;
        current = parent;
    }
    return windows;
}

Window FindParentWindow(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return None;
    if (children != nullptr)
        XFree(children);
    return parent == root ? None : parent;
}

} // namespace Platform::X11
