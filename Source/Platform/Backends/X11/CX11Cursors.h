#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

#include <map>

namespace Platform::X11 {

// The X cursors of one connection for the layer's cursors, made on first use: system cursors
// by their theme name through libXcursor (the core cursor font when the theme has none),
// image cursors from their pixels and hot spot. The X cursor of a destroyed cursor goes back to
// the server at the next look-up: a skin's cursors are made again each time its editor opens.
class CX11Cursors {
public:
    explicit CX11Cursors(Display* display);
    ~CX11Cursors();
    CX11Cursors(const CX11Cursors&) = delete;
    CX11Cursors& operator=(const CX11Cursors&) = delete;

    // None for a null or stale cursor.
    Cursor GetCursor(HCURSOR cursor);
    // Gives every cursor back to the server; the connection closes only after this.
    void FreeAll();

private:
    Cursor MakeCursor(HCURSOR cursor);
    void FreeDestroyed();

    Display* m_display;
    std::map<HCURSOR, Cursor> m_cursors;
};

} // namespace Platform::X11
