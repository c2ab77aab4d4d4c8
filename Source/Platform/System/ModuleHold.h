#pragma once

namespace Platform {

// Another reference on the module that holds this code, taken outside the loader (never from
// the module's own unload): while it is held, a host's unload only drops the host's reference.
// Null for the program itself, which never goes.
void* HoldOwnModule();

// Gives the reference back on a thread that runs only the C library's code: when it is the last,
// the module's unload runs there, and no code of the module is left to run once the module is
// gone. The caller lets its own threads end first or has the unload wait for them. False when no
// thread could start: the reference is then kept, and the module stays for the process's life.
bool ReleaseOwnModuleLater(void* hold);

} // namespace Platform
