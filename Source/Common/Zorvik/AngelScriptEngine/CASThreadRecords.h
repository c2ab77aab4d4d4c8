#pragma once

#include <cstddef>

namespace Zorvik::AngelScriptEngine {

// The script library makes a small record for each thread at that thread's first script call.
// A host's audio thread may call scripts itself but must not allocate, so its record is made
// from a block put aside beforehand on another thread, and the record is freed when the thread
// ends. One block is put aside for the whole process; a thread that finds none (or finds
// another thread taking it) is told so at once and can hand its call to a thread that has a
// record.
class CASThreadRecords {
public:
    // Once per process, before the library's per-process state is made: a thread's slots are
    // cleared in the order their keys were made, and the record can only be freed while the
    // library's slot still holds it. Stop before that state goes.
    static void Start();
    static void Stop();

    // Puts a block aside for the next thread's record when none is. May allocate: never on an
    // audio thread.
    static void PutBlockAside();
    // True when the calling thread has a record that lives until the thread ends: kept from
    // an earlier call, or made now from the block put aside. False when the thread has none
    // and no block is free. Never allocates, never waits.
    static bool KeepForCallingThread();
    // The calling thread's record, whoever made it, is freed when the thread ends: for threads
    // other than audio threads (an editor's) that call scripts and end while the module stays.
    static void ReleaseAtThreadEnd();
    // Whether the calling thread keeps a record already; takes no block.
    static bool IsKeptForCallingThread();

    // The library's allocations pass here first: the block put aside, for the record being
    // made on the thread that took it; null for every other allocation.
    static void* TakeBlockFor(std::size_t size);
};

} // namespace Zorvik::AngelScriptEngine
