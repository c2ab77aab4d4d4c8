#include "Platform/System/ProcessFork.h"

#include <pthread.h>

namespace Platform {

// The C library registers the functions with the module's handle and forgets them at its unload.
bool RunAroundFork(void (*prepare)(), void (*parent)(), void (*child)())
{
    return pthread_atfork(prepare, parent, child) == 0;
}

} // namespace Platform
