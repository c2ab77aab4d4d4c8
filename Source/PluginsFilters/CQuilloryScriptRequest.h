#pragma once

#include "Zorvik/Core/CCharString.h"

#include <atomic>
#include <climits>

namespace PluginsFilters {

// Hands the loads of a script from the thread that asks for them (a host's audio thread, between
// two blocks) to the worker that runs them, without allocating or waiting on the asking side.
// The path travels through three fixed buffers: the asker fills its own and swaps it with the one
// in between, the worker swaps its own with that one when a newer path lies there. One state
// says whether a load is underway and whether a newer one was asked for meanwhile: the worker
// runs loads until no path is left over, and only then lets blocks reach the script again.
//
// One thread asks at a time (the host calls the filter's processing, updates and set-up in
// turn); one worker takes.
class CQuilloryScriptRequest {
public:
    CQuilloryScriptRequest() = default;
    CQuilloryScriptRequest(const CQuilloryScriptRequest&) = delete;
    CQuilloryScriptRequest& operator=(const CQuilloryScriptRequest&) = delete;

    // The path last asked for, empty before the first; on the asking thread.
    const char* GetAskedPath() const { return m_asked; }
    bool WasAsked(const char* path) const;
    // Asks for a load of the path (one longer than a path may be is cut). True when the caller
    // must hand a load to the worker; false when the load underway takes this path next.
    bool Ask(const char* path);
    // Whether a load was asked for and has not ended.
    bool IsLoading() const { return m_state.load(std::memory_order_acquire) != kIdle; }

    // On the worker, as a load begins: the path last asked for.
    void TakePath(Zorvik::Core::CCharString& path);
    // On the worker, once a load ended: false when a newer path was asked for meanwhile, to load
    // next; true when loading is over.
    bool EndLoad();

private:
    static constexpr int kCapacity = PATH_MAX;
    static constexpr int kFresh = 4;
    enum State { kIdle, kLoading, kLoadingAskedAgain };

    char m_asked[kCapacity] = {};
    char m_buffers[3][kCapacity] = {};
    int m_askerBuffer = 0;
    int m_workerBuffer = 2;
    // The buffer in between, with kFresh while it holds a path the worker has not taken.
    std::atomic<int> m_between{1};
    std::atomic<int> m_state{kIdle};
};

} // namespace PluginsFilters
