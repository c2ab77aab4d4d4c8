#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// The kernel's identifier of the calling thread: never 0, unique among live threads.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

} // namespace Platform
