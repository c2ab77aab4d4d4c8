#pragma once

#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>

namespace Platform::X11 {

// The part of the screen that windows may use, in root coordinates: the first desktop's work
// area as the window manager publishes it (panels and docks left out), else the whole screen.
RECT ReadWorkArea(Display* display);

// The screen area of a box's owner: its window; for a window the host made for the editor, the
// editor's size at that window's place, also while the host has not sized its window yet (1x1
// until it asked the editor's size).
RECT FindOwnerArea(HWND owner);

// Where a window of that outer size goes over its owner: centred on it (on the screen without
// one), then moved into the work area as far as it fits, its top left corner first, where the
// caption is.
POINT PlaceOverOwner(Display* display, HWND owner, int outerWidth, int outerHeight);

// The owner of a box or chooser: the one asked for, else the thread's active window while it
// shows (after a click in an editor, the host's window it lies in), so that a box shown without
// one still opens over the window the user works in and stays with it; null without either.
HWND FindDialogOwner(HWND owner);

} // namespace Platform::X11
