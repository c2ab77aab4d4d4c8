#include "Platform/Backends/X11/X11DragsInFlight.h"

#include "Platform/System/ModuleExit.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Platform::X11::DragsInFlight {

namespace {

// A drag's thread answers within a millisecond; one stuck elsewhere (a drop waiting for its
// target) holds the exit no longer than this.
constexpr std::chrono::milliseconds kEndWait(200);

struct CState {
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<DWORD> threads;
    std::atomic<bool> going{false};
    bool registered = false;
};

// Made before the end is registered, so that its destructor (in a program) runs after the end.
CState& State()
{
    static CState state;
    return state;
}

// Registered at the first drag, after the thread's display connection first waited for events,
// so it runs before the module's end parks the threads that come back to their queues.
void EndDrags(void*)
{
    CState& state = State();
    const DWORD self = GetCurrentThreadId();
    std::unique_lock lock(state.mutex);
    state.going = true;
    for (const DWORD thread : state.threads)
        if (thread != self)
            PostThreadMessage(thread, WM_NULL, 0, 0);
    state.ended.wait_for(lock, kEndWait, [&] {
        return std::all_of(state.threads.begin(), state.threads.end(), [&](DWORD thread) { return thread == self; });
    });
}

} // namespace

bool Begin()
{
    CState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.going)
        return false;
    if (!state.registered)
        state.registered = RunWhenModuleGoes(&EndDrags, nullptr);
    state.threads.push_back(GetCurrentThreadId());
    return true;
}

void End()
{
    CState& state = State();
    {
        const std::lock_guard lock(state.mutex);
        const auto found = std::find(state.threads.begin(), state.threads.end(), GetCurrentThreadId());
        if (found != state.threads.end())
            state.threads.erase(found);
    }
    state.ended.notify_all();
}

bool IsModuleGoing()
{
    return State().going.load();
}

} // namespace Platform::X11::DragsInFlight
