#pragma once

#include "Platform/System/DynamicLibrary.h"
#include "Platform/Win32/Types.h"

namespace Zorvik::Core {
class CCharString;
}

// Modules loaded at run time: plug-ins and native DSP modules.
namespace Zorvik::System {

using ModuleHandle = Platform::HMODULE;

// Loads the module file; null when it cannot be loaded, with the reason kept as the calling
// thread's last error.
ModuleHandle LoadModule(const char* path);
// Loads a copy of the module file of its own, which nothing outlives: the file may be replaced
// while the copy runs (Platform::LoadLibraryCopy).
ModuleHandle LoadModuleCopy(const char* path);
// The address of an export (function or variable); null when the module does not have it.
void* GetModuleFunction(ModuleHandle module, const char* name);
// The export as a function of the pointer type given; false when the module does not have it.
template <class TFunction>
bool ResolveModuleFunction(ModuleHandle module, const char* name, TFunction& function)
{
    return Platform::ResolveProcAddress(module, name, function);
}
void FreeModule(ModuleHandle module);
// The system's text for the calling thread's last error, with "%1" read as "module" and line
// breaks removed; false (and an empty text) when there is no error or no text for it.
bool GetLastSystemErrorText(Zorvik::Core::CCharString& text);

} // namespace Zorvik::System
