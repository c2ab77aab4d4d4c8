#pragma once

namespace Platform {

// Has the function run when the module that holds this code goes: at its unload, or at the
// process's exit, whichever comes first. Such functions and the destructors of the module's
// long-lived objects run in the reverse order of their registration, so the function runs before
// the destructor of every object made before this call. False when it could not be registered.
//
// A plug-in module's static objects themselves are destroyed at its unload only, never at the
// process's exit (see ModuleExit.cpp): threads of ours, and host threads inside calls of ours, may
// still use them as the process ends, and the process's end frees them anyway. What has to happen
// at the exit too is registered here.
bool RunWhenModuleGoes(void (*function)(void*), void* argument);

} // namespace Platform
