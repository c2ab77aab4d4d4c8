#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

namespace Platform::X11 {

// The part of the screen that windows may use, in root coordinates: the first desktop's work
// area as the window manager publishes it (panels and docks left out), else the whole screen.
RECT ReadWorkArea(Display* display);

} // namespace Platform::X11
