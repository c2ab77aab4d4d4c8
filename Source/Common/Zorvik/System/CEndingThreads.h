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
// Here: objects that were told to end their threads, as a host closes a plug-in instance. They go
// to reapers, threads that destroy the objects as their threads end and hold the module by rule 1.
// An instance readies one as it opens (ReadyReaper, in the host's call), so that its close hands
// its objects over and returns at once: the host's thread waits for no thread of ours, to end or
// to start, however busy the machine, and a host that unloads the module right after leaves it
// mapped until the reaper has left (the next unload in the process takes it). Without a readied
// reaper the close waits a short while itself, destroys what ended, and starts a reaper only for
// threads still going. A reaper that takes an object starts another for the objects to come, so
// an object whose threads never end (a native module's shutdown that never returns) keeps its
// reaper for good and holds up no other. A process that exits meanwhile waits only for reapers
// busy with an object, as long as a close would, and a child of a fork, which has none of these
// threads, waits for none: an object whose threads stayed in the parent is kept in reach there,
// never destroyed.
class CEndingThreads {
public:
    // How long a close waits: far more than threads told to end take to leave, on a busy machine
    // too, and well within what a host may wait for a close. The sanitizers run those ends many
    // times slower, and the wait grows with them: only threads that really go on are left behind.
    static constexpr std::chrono::milliseconds kCloseWait{kThreadsRunSanitized ? 500 : 10};

    // Asks the object to end (IEndingThreads::RequestEnd) and destroys it once its threads have
    // ended: on a reaper that was readied, at once; otherwise waiting at most kCloseWait here.
    // Null is ignored.
    static void Keep(IEndingThreads* object);
    // Readies a reaper for objects a later close will let go (an instance's, made in a host's
    // call): that close hands them over and returns without waiting for any thread, and a host
    // that unloads the module right after leaves it mapped until the reaper has left (the next
    // unload in the process takes it). ForgetReaper balances each call, once the objects were
    // let go: the reaper leaves when none is expected and none is left.
    static void ReadyReaper();
    static void ForgetReaper();
    // Destroys every object still kept, waiting for its threads: the process's exit (or the
    // module's unload once they have ended) calls it before the module's long-lived objects
    // that those threads may use go. At the exit it waits at most kCloseWait: threads still
    // going then run on until the process ends, and what they use must never be destroyed.
    static void DestroyAll();

    CEndingThreads() = delete;
};

// Readies a reaper for the objects its owner lets go as it goes (CEndingThreads::ReadyReaper):
// declared before them, it is made before and destroyed after them.
class CReadyReaper {
public:
    CReadyReaper() { CEndingThreads::ReadyReaper(); }
    ~CReadyReaper() { CEndingThreads::ForgetReaper(); }
    CReadyReaper(const CReadyReaper&) = delete;
    CReadyReaper& operator=(const CReadyReaper&) = delete;
};

// Lets go of its object through CEndingThreads.
struct CKeepUntilEnded {
    void operator()(IEndingThreads* object) const { CEndingThreads::Keep(object); }
};

// An owner of an object with threads whose destruction waits only briefly for them.
template <class T>
using TEndingPointer = std::unique_ptr<T, CKeepUntilEnded>;

} // namespace Zorvik::System
