#pragma once

#include "Platform/Win32/Constants.h"

// The calling thread's last error code, set by the calls that document one.
namespace Platform {

DWORD GetLastError();
void SetLastError(DWORD error);

} // namespace Platform
