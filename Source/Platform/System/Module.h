#pragma once

#include "Platform/Win32/Types.h"

#include <string>

// Loaded modules (the executable and shared objects). A module handle is the address at
// which the module is loaded.
namespace Platform {

// The module whose memory holds the address; null when none does.
HMODULE GetModuleHandleFromAddress(const void* address);
// The module that holds this code.
HMODULE GetCurrentModuleHandle();
// The host program.
HMODULE GetExecutableModuleHandle();
// The file of the module (null: the host executable), as an absolute path when the
// system knows it; false for an address that is not a loaded module.
bool GetModuleFilePath(HMODULE module, std::string& path);

} // namespace Platform
