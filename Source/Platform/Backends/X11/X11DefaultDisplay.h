#pragma once

// Without the X11 headers, so that a module's own sources can name it.
namespace Platform::X11 {

// Makes the X11 back-end the program's default display. A module that shows its editor in a
// host calls it, so the back-end is there however the module was linked; a back-end a test
// installs stays in front of it.
void RegisterX11DisplayAsDefault();

} // namespace Platform::X11
