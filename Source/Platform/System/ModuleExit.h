#pragma once

namespace Platform {

// Has the function run when the module that holds this code goes: at its unload, or at the
// process's exit, whichever comes first. Such functions and the destructors of the module's
// long-lived objects run in the reverse order of their registration, so the function runs before
// the destructor of every object made before this call. False when it could not be registered.
bool RunWhenModuleGoes(void (*function)(void*), void* argument);

} // namespace Platform
