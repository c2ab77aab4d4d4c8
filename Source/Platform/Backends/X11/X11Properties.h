#pragma once

#include <X11/Xlib.h>

#include <vector>

// Reading the properties of other programs' windows, and where they stand in the tree.
namespace Platform::X11 {

// Whether the window has the property, of any type.
bool HasProperty(Display* display, Window window, Atom property);
// The single 32-bit item of a property of that type; false, with item untouched, when the
// window has no such property or it holds more or less than one item.
bool ReadSingleItemProperty(Display* display, Window window, Atom property, Atom type, unsigned long& item);
// The single window a property of type WINDOW names; None when it names none.
Window ReadWindowProperty(Display* display, Window window, Atom property);
// The window and those above it, up to the client window that holds them: the nearest one a
// window manager manages (it carries the WM_STATE property given), else, without a manager, the
// child of the root. The client comes last; empty when the server knows a window no more.
std::vector<Window> ListWindowsUpToClient(Display* display, Window window, Atom wmState);
// Whether a window manager shows the client window now: its WM_STATE says normal, and the window
// is mapped. A manager letting go of a withdrawn window may leave the mark on it a while after the
// client unmapped it (openbox reparents it to the root first); an iconic one is unmapped too.
bool IsManagedClient(Display* display, Window window);
// The window's parent; None under the root or when the server knows the window no more.
Window FindParentWindow(Display* display, Window window);
// Whether the upper window stands above the lower one on the screen: the children of the root
// that hold them (a window manager's frames, or the windows themselves) stand so in the root's
// stacking. False for windows in one child of the root, or that the server knows no more.
bool IsStackedAbove(Display* display, Window upper, Window lower);
// Stacks the window right above the sibling, not above every window: through the window manager
// where one frames it (_NET_RESTACK_WINDOW), else among the root's children themselves.
void RestackAbove(Display* display, Window window, Window sibling);

} // namespace Platform::X11
