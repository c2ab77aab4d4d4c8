#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace X11Tests {

// The items of the window's 32-bit property of that type (AnyPropertyType: of any type), at most
// `limit` of them; none when the window has no such property or it is of another type or format.
// Xlib hands 32-bit items over as longs.
inline std::vector<long> ReadPropertyItems(Display* display, Window window, Atom property, Atom type, long limit = 1024)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, limit, False, type, &actual, &format, &count, &after, &data)
            == Success
        && data != nullptr && actual != None && (type == AnyPropertyType || actual == type) && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

} // namespace X11Tests
