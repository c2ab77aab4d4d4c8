#include "Platform/System/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void ReleaseFreeMemory()
{
#if defined(__GLIBC__)
    // Every arena, each under its own lock, and only free chunks: memory in use is not touched.
    ::malloc_trim(0);
#endif
}

} // namespace Platform
