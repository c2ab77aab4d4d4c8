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

// Objects that were told to end their threads, as a host closes a plug-in instance. The close
// waits a short while for the threads to leave, and destroys the object once they have: a host
// that unloads the module right after finds nothing of it running, and the unload, which holds
// the loader's lock that the host's other threads need, waits for nobody. Threads still going
// after that while (a script's shutdown that hangs until its watchdog stops it) are left to a
// thread of their own that destroys their objects as they end, and the module stays loaded
// under them whatever the host unloads meanwhile: the host's next close gives it back once they
// have ended (the module goes with the host's unload after that close; without one, with the
// process). A process that exits meanwhile waits for them only as long as a close does, and a
// child of a fork, which has none of these threads, waits for none: an object whose threads
// stayed in the parent is kept in reach there, never destroyed.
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
