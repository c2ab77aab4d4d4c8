#pragma once

#include <thread>

namespace Platform {

// Keeps the module that holds this code loaded while a thread of it runs, and no longer (the rule
// every thread of the module follows is in Zorvik/System/CEndingThreads.h).
//
// A thread's hold is the C library's own for a module's thread-local objects: a thread that registered a
// thread-local destructor of the module counts on the module's link map, and the loader neither
// finalises nor unmaps a module while that count is not zero, whatever dlclose the host calls. The
// C library drops the count itself, after the thread's last destructor of the module returned, as
// the thread leaves: nothing of ours gives a reference back, so no code of ours ever runs in the
// dlclose that unmaps the module, and no hold can be lost or given twice. (The other ways were
// worse: a dlopen reference given back from the thread itself can be the last one, and the
// dlclose then returns into unmapped code; given back from a thread whose start function is
// dlclose it races the process's exit; left for the host's next call it keeps the module mapped
// for good when no call comes; RTLD_NODELETE taken during the unload is ignored by the loader.)
//
// A module whose last thread left after the host's dlclose stays mapped, its finalisation not run,
// until the next dlclose in the process that drops any module (a host's next unload, or a tool
// that asks with dlopen(RTLD_NOLOAD) and dlclose); a host that loads it again meanwhile gets it
// as it was. A forked child keeps its parent's counts without the threads: there the module stays
// mapped until the child exits.
//
// The module's finalisation (its unload, once the holds are gone) joins such a thread: by then it
// has returned from everything of ours, and the join only reaps it. Destructors of the thread's
// pthread keys run after its thread-local ones: a thread that sets a key whose destructor is the
// module's is joined before the module goes for that reason too.

// Another reference on the module that holds this code, taken outside the loader (never from
// the module's own unload): while it is held, a host's unload only drops the host's reference.
// For what the host keeps open across its calls (an instance until its effClose). Null for the
// program itself, which never goes.
void* HoldOwnModule();

// Gives the reference back. Only from a call the host makes into the module, whose own
// reference keeps the module while the call runs: this one is then never the last, and the
// module never unloads under a thread of its own, nor beside a process's exit. A thread of the
// module never gives one back: it holds the module by StartThreadHoldingModule.
void ReleaseOwnModule(void* hold);

// Starts a thread running the body that holds the module until it leaves; returns once the hold
// is taken, so that a host's unload after the call that started it finds it held. Only from a
// call the host makes into the module (or a thread that holds it itself). A thread that could
// not be started is not joinable.
std::thread StartThreadHoldingModule(void (*body)());

} // namespace Platform
