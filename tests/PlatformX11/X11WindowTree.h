#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace X11Tests {

// The window's children, bottom first; none when it has gone.
inline std::vector<Window> ListChildWindows(Display* display, Window parent)
{
    Window root = None;
    Window up = None;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, parent, &root, &up, &list, &count) != 0 && list != nullptr) {
        found.assign(list, list + count);
        XFree(list);
    }
    return found;
}

} // namespace X11Tests
