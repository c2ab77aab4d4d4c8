#pragma once

#include "Zorvik/Core/CCharString.h"

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// The module's handle as 16 upper-case hexadecimal digits, "::" and the suffix: two copies of
// the module in one process never share a window class or a window property.
Core::CCharString MakeModuleUniqueName(const char* suffix);
// The same for a given module handle.
Core::CCharString MakeModuleUniqueName(Platform::HINSTANCE instance, const char* suffix);

} // namespace Zorvik::GUI
