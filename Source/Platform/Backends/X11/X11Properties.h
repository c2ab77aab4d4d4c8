#pragma once

#include <X11/Xlib.h>

// Reading the properties of other programs' windows.
namespace Platform::X11 {

// Whether the window has the property, of any type.
bool HasProperty(Display* display, Window window, Atom property);
// The single window a property of type WINDOW names; None when it names none.
Window ReadWindowProperty(Display* display, Window window, Atom property);

} // namespace Platform::X11
