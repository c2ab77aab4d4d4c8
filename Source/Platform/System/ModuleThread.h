#pragma once

#include <functional>

namespace Platform {

// Runs the work on a thread of its own that nobody waits for. The thread keeps the module that
// holds this code loaded until it has ended: a host may unload the module meanwhile, and the
// module then goes once the work is done, its last reference dropped by the C library after the
// thread has left the module's code. False, with the work not run, when no thread can start or
// the module cannot be kept.
bool StartModuleThread(std::function<void()> work);

} // namespace Platform
