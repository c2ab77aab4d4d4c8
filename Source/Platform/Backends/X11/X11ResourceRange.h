#pragma once

#include <X11/Xlib.h>

namespace Platform::X11 {

// The ids a connection gives the windows (and every other resource) it creates: fixed by the
// server as the connection opens, so that any thread may ask.
struct CX11ResourceRange {
    XID base = 0;
    XID mask = 0;

    bool Holds(XID id) const { return mask != 0 && (id & ~mask) == base; }
};

CX11ResourceRange GetResourceRange(Display* display);

} // namespace Platform::X11
