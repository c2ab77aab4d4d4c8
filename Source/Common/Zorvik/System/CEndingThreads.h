#pragma once

#include "Zorvik/System/IEndingThreads.h"

#include <chrono>
#include <memory>

namespace Zorvik::System {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kThreadsRunSanitized = true;
#elif defined(__has_feature)
constexpr bool kThreadsRunSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kThreadsRunSanitized = false;
#endif

// The one rule for every thread of the module, so that nothing of ours runs after a host lets go
// of it, and a host never waits for our files, our scripts or threads it does not have:
//  1. A thread ends within the host's call that lets it go (effClose, the set-up change that
//     replaces what it served), or holds the module by a hold taken on the host's thread before
//     the host can unload it: Platform::StartThreadHoldingModule, whose starter (in a host's
//     call) returns only once the new thread holds. That hold goes by itself as the thread
//     leaves: no thread of ours gives a reference back (a reference the host's call takes for
//     what the host keeps open is given back only in a later call of the host's, on its thread:
//     Platform::HoldOwnModule).
//  2. The module's finalisation (its unload, or the process's exit) waits for nothing: at an unload
//     it runs only once every holding thread has left, and only reaps them; at the exit it tells
//     the threads still running to end and goes on without them (their code stays mapped under
//     them, as a process's exit unmaps nothing).
//  3. A forked child owns no thread it did not start: it forgets its parent's threads and the
//     objects they serve without waiting for them, and what those threads' locks guarded is made
//     usable again around the fork.
// The module keeps itself loaded in this one way only. (A thread the host never lets go, an
// instance never closed, keeps the module mapped: a leak, never a crash.)
//
// Here: objects that were told to end their threads, as a host closes a plug-in instance. The
// close waits a short while for the threads to leave, and destroys the object once they have: a
// host that unloads the module right after finds nothing of it running, and the unload, which
// holds the loader's lock that the host's other threads need, waits for nobody. Threads still
// going after that while (a script's shutdown that hangs until its watchdog stops it) are left to
// reapers, threads that destroy their objects as they end and hold the module by rule 1; an
// object whose threads never end (a native module's shutdown that never returns) keeps its reaper
// for good, and the objects after it go with other reapers. A process that exits meanwhile waits
// for them only as long as a close does, and a child of a fork, which has none of these threads,
// waits for none: an object whose threads stayed in the parent is kept in reach there, never
// destroyed.
class CEndingThreads {
public:
    // How long a close waits: far more than threads told to end take to leave, on a busy machine
    // too, and well within what a host may wait for a close. The sanitizers run those ends many
    // times slower, and the wait grows with them: only threads that really go on are left behind.
    static constexpr std::chrono::milliseconds kCloseWait{kThreadsRunSanitized ? 500 : 10};

    // Asks the object to end (IEndingThreads::RequestEnd) and destroys it once its threads have
    // ended, waiting at most kCloseWait here; null is ignored.
    static void Keep(IEndingThreads* object);
    // Destroys every object still kept, waiting for its threads: the process's exit (or the
    // module's unload once they have ended) calls it before the module's long-lived objects
    // that those threads may use go. At the exit it waits at most kCloseWait: threads still
    // going then run on until the process ends, and what they use must never be destroyed.
    static void DestroyAll();

    CEndingThreads() = delete;
};

// Lets go of its object through CEndingThreads.
struct CKeepUntilEnded {
    void operator()(IEndingThreads* object) const { CEndingThreads::Keep(object); }
};

// An owner of an object with threads whose destruction waits only briefly for them.
template <class T>
using TEndingPointer = std::unique_ptr<T, CKeepUntilEnded>;

} // namespace Zorvik::System
