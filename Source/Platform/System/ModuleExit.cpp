#include "Platform/System/ModuleExit.h"

// The C++ runtime's own registry of destructors, by module: this one's handle tells it which.
extern void* __dso_handle __attribute__((__visibility__("hidden")));
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* module);

namespace Platform {

// Registered with the module's handle, as the compiler registers a static object's destructor:
// atexit would do as much in a plain build, but a sanitizer's atexit runs the function only at
// the process's exit, after an unloaded module went.
bool RunWhenModuleGoes(void (*function)(void*), void* argument)
{
    return __cxa_atexit(function, argument, &__dso_handle) == 0;
}

} // namespace Platform
