/*
 * Lets threads make instances until the module's exit callback raises a flag; the first thread to
 * ask registers that callback, once.
 */
#include "Platform/System/ModuleEntry.h"

#include "Platform/System/ModuleExit.h"

#include <atomic>

namespace Platform {

namespace {

std::atomic<bool> g_going{false};
std::atomic<bool> g_goingRegistered{false};

void MarkGoing(void*)
{
    g_going.store(true);
}

} // namespace

bool MayMakeInstance()
{
    if (!g_goingRegistered.exchange(true))
        RunWhenModuleGoes(&MarkGoing, nullptr);
    return !g_going.load();
}

} // namespace Platform
