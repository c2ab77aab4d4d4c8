#include "Platform/System/ResidentLibraries.h"

#include <dlfcn.h>

#include <initializer_list>

namespace Platform {

void KeepDrawingLibrariesResident()
{
    // cairo holds fontconfig, FreeType, pixman, Xlib and xcb as its dependencies, so they stay
    // with it; the two with the largest lifelong state are named too in case cairo is not loaded.
    for (const char* name : {"libcairo.so.2", "libfontconfig.so.1", "libX11.so.6"}) {
        // With RTLD_NOLOAD the call only promotes an object that is loaded to never unload; the
        // reference it takes is kept on purpose.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace Platform
