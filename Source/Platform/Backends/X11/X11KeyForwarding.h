#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

// Key events that came to a keyboard grab of ours but belong elsewhere.
namespace Platform::X11 {

// Whether the release is the first half of an auto-repeat: the server sends a repeat as a
// release and a press of the same key at the same time. The press, when it is, is taken from the
// queue with the release; no other event is taken, and none is waited for.
bool TakeAutoRepeat(Display* display, const XKeyEvent& release);
// The window and those under the pointer inside it, each the parent of the next, down to the
// deepest.
std::vector<Window> ListWindowsUnderPointer(Display* display, Window from);
// The key event sent on to the window the server would have given it to without the grab: the
// deepest window under the pointer inside the focus window that a client reads keys in, else the
// focus window when one does, named in the event. Nothing is sent while the keyboard has no focus,
// no window there reads the key, or `accepts` refuses the window. The window sent to; None when
// nothing was sent.
Window SendKeyOn(Display* display, const XKeyEvent& event, const std::function<bool(Window)>& accepts);
// The key event sent to that window, as SendKeyOn sends it.
void SendKeyTo(Display* display, const XKeyEvent& event, Window target);

} // namespace Platform::X11
