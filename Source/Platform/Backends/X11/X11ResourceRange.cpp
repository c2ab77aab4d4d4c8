#include "Platform/Backends/X11/X11ResourceRange.h"

// The connection's fields; Xlib offers no call for them.
#include <X11/Xlibint.h>

namespace Platform::X11 {

CX11ResourceRange GetResourceRange(Display* display)
{
    return CX11ResourceRange{display->resource_base, display->resource_mask};
}

} // namespace Platform::X11
