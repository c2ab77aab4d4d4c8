#pragma once

namespace Platform {

// Another reference on the module that holds this code, taken outside the loader (never from
// the module's own unload): while it is held, a host's unload only drops the host's reference.
// Null for the program itself, which never goes.
void* HoldOwnModule();

// Gives the reference back. Only from a call the host makes into the module, whose own
// reference keeps the module while the call runs: this one is then never the last, and the
// module never unloads under a thread of its own, nor beside a process's exit.
void ReleaseOwnModule(void* hold);

// Keeps the module loaded for the rest of the process: a reference that is never given back, and
// one that holds also when taken while the module unloads. For a thread of the module that could
// not be waited for when the module went, so that its code stays under it. False when no
// reference could be taken (the program itself needs none).
bool KeepModuleLoaded();

} // namespace Platform
