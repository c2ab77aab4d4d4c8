/*
 * Keeps one error code per thread, zero until that thread sets it.
 */
#include "Platform/Win32/LastError.h"

namespace Platform {

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

} // namespace Platform
