#include "Platform/System/ModuleUnload.h"

#include <atomic>

namespace Platform {

namespace {

std::atomic<bool> g_unloading{false};

// The module's finalisation functions run at its unload before the C++ runtime destroys its
// static objects (the runtime's own function, which does that, comes first in the list and runs
// last); at the process's exit they run only after the exit list, static objects among it.
__attribute__((destructor)) void MarkModuleUnloading()
{
    g_unloading.store(true);
}

} // namespace

bool IsModuleUnloading()
{
    return g_unloading.load();
}

} // namespace Platform
