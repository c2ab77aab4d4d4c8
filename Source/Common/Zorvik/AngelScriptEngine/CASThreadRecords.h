#pragma once

#include <cstddef>

namespace Zorvik::AngelScriptEngine {

// The script library makes a small record for each thread at that thread's first script call.
// A host's audio thread may call scripts itself but must not allocate, so its record is made
// from a block put aside beforehand on another thread, and the record is freed when the thread
// ends. Hosts play one plug-in from several threads (a process graph, a pool, new threads at an
// engine restart), so several blocks are put aside for the whole process, each taken by one new
// thread without a lock, and put aside again as such a thread ends; a thread that finds none
// left is told so at once.
class CASThreadRecords {
public:
    // How many blocks are put aside at most: more than the DSP threads a host starts on one
    // machine, so that every thread that plays finds one between two refills.
    static constexpr int kBlocksPutAside = 32;

    // Once per process, before the library's per-process state is made: a thread's slots are
    // cleared in the order their keys were made, and the record can only be freed while the
    // library's slot still holds it. Stop before that state goes.
    static void Start();
    static void Stop();

    // Puts blocks aside until kBlocksPutAside are. May allocate: never on an audio thread.
    static void PutBlockAside();
    // True when the calling thread has a record that lives until the thread ends: kept from
    // an earlier call, or made now from a block put aside. False when the thread has none and
    // no block is left. Never allocates, never waits.
    static bool KeepForCallingThread();
    // For a thread that found no block left: the record the library makes at the thread's next
    // call (allocating) is kept as well, and freed when the thread ends.
    static void KeepWhenTheLibraryMakesIt();
    // The calling thread's record, whoever made it, is freed when the thread ends: for threads
    // other than audio threads (an editor's) that call scripts and end while the module stays.
    static void ReleaseAtThreadEnd();
    // Whether the calling thread keeps a record already; takes no block.
    static bool IsKeptForCallingThread();
    // How many blocks are put aside now.
    static int CountBlocksPutAside();

    // The library's allocations pass here first: the block taken by the calling thread, for the
    // record being made on it; null for every other allocation.
    static void* TakeBlockFor(std::size_t size);
};

} // namespace Zorvik::AngelScriptEngine
