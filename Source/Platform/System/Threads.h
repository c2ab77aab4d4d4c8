#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// The kernel's identifier of the calling thread: never 0, unique among live threads.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// Names the calling thread for debuggers and the system's thread lists; longer names are cut to
// the 15 bytes the system keeps.
void SetCurrentThreadName(const char* name);

} // namespace Platform
