#pragma once

namespace Platform {

// Whether the module that holds this code is being unloaded (dlclose) rather than ending with the
// process's exit, as its static objects are destroyed. At the unload no thread of the module runs
// any more (each instance holds the module until its close); at the exit, threads of instances
// the host never closed, or a host's thread still making one, may still use those objects. False
// in the program itself, which only exits.
bool IsModuleUnloading();

} // namespace Platform
