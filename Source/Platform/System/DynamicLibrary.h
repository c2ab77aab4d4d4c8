#pragma once

#include "Platform/Win32/Types.h"

#include <string>

// Shared objects loaded at run time. The handle is the module's load address, as for every
// other module handle of the layer, so the module functions answer for it too.
namespace Platform {

// Loads the shared object at the path with every symbol resolved at once, or takes another
// reference to it when it is loaded already. Null when it cannot be loaded: the last error
// is then ERROR_MOD_NOT_FOUND for a missing file, else ERROR_BAD_EXE_FORMAT, and the loader's
// reason is the text of that error.
HMODULE LoadLibrary(const char* path);
// Loads a copy of the shared object at the path, made in memory: the file can be rebuilt or
// replaced while the copy runs, and two loads of one file are two modules, each running the file
// as it was when it was loaded. Nothing of the copy outlives the process, however it ends: it
// lives in a memory file whose descriptor the module keeps until FreeLibrary unloads it. Its name,
// /proc/self/fd/N, is none that a module of the process holds, also one the loader keeps mapped
// after its unload (a module with a GNU-unique symbol), whoever loaded it. Without memory files or
// /proc, the copy is a temporary file removed as soon as it is loaded. Failures as LoadLibrary's.
HMODULE LoadLibraryCopy(const char* path);
// The address of an exported function or variable; null when the module does not export it.
void* GetProcAddress(HMODULE module, const char* name);
// The export as a function of the pointer type given; false when the module does not have it.
template <class TFunction>
bool ResolveProcAddress(HMODULE module, const char* name, TFunction& function)
{
    function = reinterpret_cast<TFunction>(GetProcAddress(module, name));
    return function != nullptr;
}
// Gives up one reference; the module is unloaded with its last.
bool FreeLibrary(HMODULE module);
// The system's text for an error code of the calling thread; empty when it has none.
std::string FormatSystemMessage(DWORD error);

} // namespace Platform
