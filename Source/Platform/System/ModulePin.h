#pragma once

namespace Platform {

// Keeps the module that holds this code loaded for the rest of the process: a reference that is
// never given back. For a thread of the module that could not be waited for when the module went,
// so that its code stays under it. False when no reference could be taken (the program itself
// needs none).
bool KeepModuleLoaded();

} // namespace Platform
