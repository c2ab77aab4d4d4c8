#pragma once

#include <X11/Xlib.h>

namespace Platform::X11 {

// What XQueryPointer tells of the pointer, as seen from one window.
struct CPointerQuery {
    // The child of that window the pointer is in; None when in none.
    Window child = None;
    // The buttons and modifier keys held.
    unsigned int state = 0;
};

// The pointer as seen from the window; false when it is on another screen (the child is then
// None, the state still read).
inline bool QueryPointer(Display* display, Window window, CPointerQuery& query)
{
    Window root = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    return XQueryPointer(display, window, &root, &query.child, &rootX, &rootY, &x, &y, &query.state) != False;
}

} // namespace Platform::X11
