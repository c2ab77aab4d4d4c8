#include "Platform/System/ModuleUnload.h"

#include "Platform/System/ModuleExit.h"

#include <atomic>

namespace Platform {

namespace {

std::atomic<bool> g_unloading{false};
// Set once the process's exit list reached the module's own registrations: the module's
// finalisation that follows is the exit's, however late a thread of ours or of the host makes a
// static object (and registers its destructor) before it.
std::atomic<bool> g_exiting{false};

// Runs from the exit list at the exit, before the module's finalisation; at the unload from the
// C++ runtime's destruction of the module's objects, after it.
void NoteExit(void*)
{
    if (!g_unloading.load())
        g_exiting.store(true);
}

__attribute__((constructor)) void WatchForExit()
{
    RunWhenModuleGoes(&NoteExit, nullptr);
}

// The module's finalisation functions run at its unload before the C++ runtime destroys its
// static objects (the runtime's own function, which does that, comes first in the list and runs
// last); at the process's exit they run only after the exit list, static objects among it. That
// runtime function still runs at the exit, for the static objects first made after the exit list
// passed (by a thread in a call of ours while the loader finalises other modules): they are in
// use, and the exit seen before keeps them.
__attribute__((destructor)) void MarkModuleUnloading()
{
    if (!g_exiting.load())
        g_unloading.store(true);
}

} // namespace

bool IsModuleUnloading()
{
    return g_unloading.load();
}

} // namespace Platform
