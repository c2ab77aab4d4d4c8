#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

#include <map>

namespace Platform::X11 {

// Turns the input events of one connection's windows into the layer's input, on the path the
// headless driver uses: screen coordinates (the server's root coordinates), buttons, wheel
// notches and keys go through the layer's capture, hit testing and focus.
class CX11Input {
public:
    explicit CX11Input(Display* display);

    // Motion, crossing and button events of a window that shows `hwnd`. A click asks the
    // server for the keyboard focus at once when `takesFocus` (a top-level window of ours).
    void HandlePointer(const XEvent& event, bool takesFocus);
    // A press in a window inside a host's or in a popup: the keyboard stays unless the press gives
    // the focus to a window that takes typing.
    void NotePress(Window window, const XButtonEvent& press);
    // Once the input read was handled: true when the server's keyboard should come to us, the
    // layer's focus being a window that takes typed text, reached by a press since the last
    // call (then `window` and `time` are the press's) or moved there meanwhile (then `window`
    // is None, for the focus's own, and the time is now). A host that took the keyboard back
    // meanwhile keeps it until then.
    bool TakeTypingFocusRequest(HWND focus, Window& window, Time& time);
    // A key typed in a box or chooser of ours whose owner waits on it (`typedIn`, its top-level
    // window; null elsewhere) goes to it: the server's keyboard is there, though the layer's focus
    // went elsewhere meanwhile (a click in the editor under a box).
    void HandleKey(XKeyEvent& event, HWND typedIn);
    // The server's keyboard focus left or reached a window that shows `hwnd`: the layer's focus
    // inside it goes and comes back with it.
    void HandleFocus(const XFocusChangeEvent& event, HWND hwnd);
    // The window went: nothing of it is kept.
    void Forget(HWND hwnd);

private:
    void FocusTypedIn(HWND window);

    Display* m_display;
    HWND m_focusBeforeLeaving = nullptr;
    // The focus inside each top-level window of ours as a press moved it out, for the keys typed
    // there afterwards.
    std::map<HWND, HWND> m_focusPressedAway;
    Window m_pressWindow = None;
    Time m_pressTime = CurrentTime;
    HWND m_typingFocus = nullptr;
};

} // namespace Platform::X11
