#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// The kernel's identifier of the calling thread: never 0, unique among live threads. Neither
// allocates nor makes a system call.
DWORD GetCurrentThreadId();
// Whether a thread of this process with the kernel's identifier runs (a system call).
bool IsThreadRunning(DWORD threadId);
DWORD GetCurrentProcessId();
// Names the calling thread for debuggers and the system's thread lists; longer names are cut to
// the 15 bytes the system keeps.
void SetCurrentThreadName(const char* name);

} // namespace Platform
