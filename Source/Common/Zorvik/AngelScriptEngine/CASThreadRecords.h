#pragma once

namespace Zorvik::AngelScriptEngine {

// The script library makes a small record for each thread at that thread's first script call,
// and finds it again at each call. A host's audio thread may call scripts itself but must not
// allocate nor make a system call, and in a module loaded with dlopen a pthread key past the
// thread's built-in slots allocates at its first set, as thread-local storage allocates at its
// first touch. So the library keeps its records here (the build points its thread-specific calls
// at ZorvikASGetThreadRecord and ZorvikASSetThreadRecord): in a fixed table found by the thread's
// kernel identifier, read without a system call. A host's thread takes a record put aside
// beforehand on another thread, without a lock, before its call, and gives it back after it: a
// host that starts a thread per job, and never suspends, needs no more records than threads
// calling at once, and a thread that ends holds none. Any other thread has the library make its
// own (allocating once for that thread). Nothing runs at a thread's end: the records of ended
// threads (one that ended inside a call, one the library made) are freed when records are put
// aside again, off the audio path, and every other one at the module's unload, each once.
class CASThreadRecords {
public:
    // How many records are put aside at most: more than the threads a host plays from at once,
    // so that every thread that plays finds one.
    static constexpr int kRecordsPutAside = 64;

    // Frees every record, once the library's calls are over: before its per-process state goes.
    static void Stop();

    // Frees the records of threads that ended holding one, then puts records aside until
    // kRecordsPutAside are. Allocates and makes system calls: never on an audio thread.
    static void PutRecordsAside();
    // True when the calling thread has a record: kept from an earlier call, or taken now from
    // those put aside. False when it has none and none is left. Never allocates, never waits,
    // makes no system call.
    static bool KeepForCallingThread();
    // Puts the calling thread's record aside again for any thread, unless a script call of the
    // thread still runs or as many are put aside already: it then keeps it. Never allocates,
    // never waits, makes no system call.
    static void GiveBackForCallingThread();
    // Whether the calling thread has a record already; takes none.
    static bool IsKeptForCallingThread();
    // How many records are put aside now.
    static int CountRecordsPutAside();
};

} // namespace Zorvik::AngelScriptEngine
