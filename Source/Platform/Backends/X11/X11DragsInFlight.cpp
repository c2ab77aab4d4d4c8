#include "Platform/Backends/X11/X11DragsInFlight.h"

#include "Platform/System/Clock.h"
#include "Platform/System/ModuleExit.h"
#include "Platform/System/Threads.h"
#include "Platform/System/WaitOnAddress.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Platform::X11::DragsInFlight {

namespace {

// A drag's thread answers within a millisecond; one stuck elsewhere (a drop waiting for its
// target) holds the exit no longer than this.
constexpr std::int64_t kEndWaitMilliseconds = 200;

// Plain words that nothing destroys: a drag's thread may still end its drag after the exit list
// went past them. A slot holds a dragging thread's id, 0 when free; one thread per connection, and
// connections are few.
constexpr int kSlots = 16;
std::atomic<DWORD> g_threads[kSlots];
std::atomic<std::uint32_t> g_inFlight{0};
std::atomic<bool> g_going{false};
std::atomic<bool> g_registered{false};
std::mutex g_registering;

// Registered at the first drag, after the thread's display connection first waited for events,
// so it runs before the module's end parks the threads that come back to their queues.
void EndDrags(void*)
{
    g_going.store(true);
    const DWORD self = GetCurrentThreadId();
    std::uint32_t own = 0;
    for (const std::atomic<DWORD>& slot : g_threads) {
        const DWORD thread = slot.load();
        if (thread == self)
            ++own;
        else if (thread != 0)
            PostThreadMessage(thread, WM_NULL, 0, 0);
    }
    std::int64_t now = 0;
    std::int64_t frequency = 1;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const std::int64_t deadline = now + frequency * kEndWaitMilliseconds / 1000;
    for (std::uint32_t count = g_inFlight.load(); count > own; count = g_inFlight.load())
        if (!WaitOnAddress(g_inFlight, count, deadline))
            return;
}

} // namespace

bool Begin()
{
    if (g_going.load())
        return false;
    if (!g_registered.load()) {
        const std::lock_guard lock(g_registering);
        if (!g_registered.load())
            g_registered.store(RunWhenModuleGoes(&EndDrags, nullptr));
    }
    const DWORD self = GetCurrentThreadId();
    for (std::atomic<DWORD>& slot : g_threads) {
        DWORD free = 0;
        if (slot.compare_exchange_strong(free, self))
            break;
    }
    // Counted before the end is looked at again: either the end sees the drag, or the drag sees
    // the end.
    g_inFlight.fetch_add(1);
    if (!g_going.load())
        return true;
    End();
    return false;
}

void End()
{
    const DWORD self = GetCurrentThreadId();
    for (std::atomic<DWORD>& slot : g_threads) {
        DWORD own = self;
        if (slot.compare_exchange_strong(own, 0))
            break;
    }
    g_inFlight.fetch_sub(1);
    WakeByAddressAll(g_inFlight);
}

bool IsModuleGoing()
{
    return g_going.load();
}

} // namespace Platform::X11::DragsInFlight
