#pragma once

#include <cxxabi.h>

namespace Platform {

// A host may cancel one of its threads (pthread_cancel, a scan's watchdog) while it is inside a
// call of ours, or end it from its own callback (pthread_exit). The C library then unwinds the
// thread with an exception of this type: a catch of ours that takes every exception gives it back
// (throw;) before anything else, or the C library aborts the process.
using ThreadEnding = abi::__forced_unwind;

// While the host's thread is inside one of our doors (the entry, the dispatcher), its
// cancellation waits: our waits, reads and joins (destructors among them) are no place to unwind
// from. The host's own callback, called from inside, runs with the host's own setting
// (CHostCallbackCancellation), so a cancellation acted on there unwinds through our code back to
// the door; the door acts on one that came meanwhile once it has left everything of ours
// (ActOnHostCancellation). Doors nest: a host may come in again from its callback.
class CHostCancellationDeferral {
public:
    CHostCancellationDeferral();
    ~CHostCancellationDeferral();
    CHostCancellationDeferral(const CHostCancellationDeferral&) = delete;
    CHostCancellationDeferral& operator=(const CHostCancellationDeferral&) = delete;

private:
    int m_previousState;     // the thread's setting at the door, given back as it leaves
    int m_outerHostState;    // the host's setting of the door outside this one, -1 for none
};

// Around a call of the host: inside a door, the host's callback runs with the host's own
// cancellation setting, and ours is taken again after it. Outside any door (a thread of ours, a
// block) it changes nothing; it neither allocates nor makes a system call.
class CHostCallbackCancellation {
public:
    CHostCallbackCancellation();
    ~CHostCallbackCancellation();
    CHostCallbackCancellation(const CHostCallbackCancellation&) = delete;
    CHostCallbackCancellation& operator=(const CHostCallbackCancellation&) = delete;

private:
    int m_ourState = -1; // the door's setting to take again, -1 when nothing was changed
};

// As the outermost door leaves: a cancellation the host asked for while we ran ends the thread
// here, when the host's own setting lets it (pthread_testcancel), unwinding from this call into
// the host's code. Nothing of ours may be held by the caller.
void ActOnHostCancellation();

} // namespace Platform
