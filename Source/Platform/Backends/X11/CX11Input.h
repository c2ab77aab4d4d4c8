#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

namespace Platform::X11 {

// Turns the input events of one connection's windows into the layer's input, on the path the
// headless driver uses: screen coordinates (the server's root coordinates), buttons, wheel
// notches and keys go through the layer's capture, hit testing and focus.
class CX11Input {
public:
    explicit CX11Input(Display* display);

    // Motion, crossing and button events of a window that shows `hwnd`. A click asks the
    // server for the keyboard focus unless the window is a popup.
    void HandlePointer(const XEvent& event, bool takesFocus);
    void HandleKey(XKeyEvent& event);
    // The server's keyboard focus left or reached a window that shows `hwnd`: the layer's focus
    // inside it goes and comes back with it.
    void HandleFocus(const XFocusChangeEvent& event, HWND hwnd);

private:
    Display* m_display;
    HWND m_focusBeforeLeaving = nullptr;
};

} // namespace Platform::X11
