#include "Platform/System/ModuleEntry.h"

#include "Platform/System/ModuleExit.h"
#include "Platform/System/ProcessFork.h"
#include "Platform/System/WaitOnAddress.h"

#include <atomic>
#include <cstdint>

namespace Platform {

namespace {

// The threads inside, with the top bit set once the module goes.
constexpr std::uint32_t kGoing = 0x80000000u;
std::atomic<std::uint32_t> g_entry{0};
std::atomic<bool> g_closeRegistered{false};

// A child of a fork has none of the threads that were inside: its exit waits for none.
void ForgetThreadsInsideInChild()
{
    g_entry.store(g_entry.load() & kGoing);
}

void CloseEntry(void*)
{
    std::uint32_t state = g_entry.fetch_or(kGoing) | kGoing;
    while (state != kGoing) {
        WaitOnAddress(g_entry, state, -1);
        state = g_entry.load();
    }
}

} // namespace

bool EnterModuleEntry()
{
    std::uint32_t state = g_entry.load();
    do {
        if ((state & kGoing) != 0)
            return false;
    } while (!g_entry.compare_exchange_weak(state, state + 1));
    return true;
}

void LeaveModuleEntry()
{
    if (!g_closeRegistered.exchange(true)) {
        RunWhenModuleGoes(&CloseEntry, nullptr);
        RunAroundFork(nullptr, nullptr, &ForgetThreadsInsideInChild);
    }
    if (g_entry.fetch_sub(1) - 1 == kGoing)
        WakeByAddressAll(g_entry);
}

} // namespace Platform
