#pragma once

#include <functional>

namespace Platform {

// Runs the work on a thread of its own that nobody waits for. The thread keeps the module that
// holds this code from being unloaded until it has ended: a host may unload the module meanwhile,
// which then only drops the host's reference, and the module's code never goes while the thread
// may still run it. The module goes with the process's next unload after the thread's end. False,
// with the work not run, when no thread can start.
bool StartModuleThread(std::function<void()> work);

} // namespace Platform
