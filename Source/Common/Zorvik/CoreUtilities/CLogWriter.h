#pragma once

#include "Zorvik/CoreUtilities/SharedLogFile.h"

#include <chrono>
#include <memory>
#include <string>

namespace Zorvik::CoreUtilities {

class CLogChannel;

// Writes the logs of the module, from a thread of its own that nobody waits for: the instances'
// own files (through their channels) and the kept logs their packages share, so that no caller,
// and never a block, waits for a disk or for a lock another process holds on a kept log. The thread
// starts with a channel or a kept record, sleeps while nothing comes, and ends once everything is
// written and no channel is open, so that no thread of the module runs while no instance is. A log
// it cannot write (a link or a directory in its place, no permission) is said once on standard
// error. Records kept for a log another process holds wait whole, but those of blocks, of which at
// most 4096 wait: later ones are left out, and a record in their place says how many.
//
// Folders it had to make for a file, it removes again when they are left empty. The thread holds
// the module while it runs (the rule in System/CEndingThreads.h): the host's last close gives it a
// short while to write what waits and leave (AwaitEnd); one held longer by the disk or by another
// process's lock writes on after the host unloaded the module, and the module goes once it has
// left. The module's finalisation waits for it only at the process's exit, and briefly: it is the
// last of the module's to end there, after the host's own exit functions (which may close
// instances), and writes what was printed until then; an instance still in a script's shutdown
// (or load) then has the cut said where its messages end. A forked child writes nothing of its
// parent's (the instances open at the fork take nothing more there); channels it opens itself get
// a thread of its own.
class CLogWriter {
public:
    // Takes the channel, unless a channel open in this process asked for the same file: false.
    static bool AddChannel(const std::shared_ptr<CLogChannel>& channel);
    // A record for a kept log; not from a block.
    static void PostKept(const std::string& path, CSharedLogRecord record);
    // An instance was let go, on the host's thread within its call: when no channel is open any
    // more, waits at most the limit for the thread to write what waits and leave, and reaps it.
    // Whether no thread runs now; one that still does holds the module and ends by itself.
    static bool AwaitEnd(std::chrono::milliseconds limit);
    // Tells the thread that something waits. Any thread, a block's too: it neither allocates nor
    // waits, and makes a system call only while the thread sleeps.
    static void Wake();
    // Returns once everything handed over before was written (for tests and tools; never from a
    // block). False when nothing is written any more (the module went, or a forked child).
    static bool WaitUntilWritten();

    CLogWriter() = delete;
};

} // namespace Zorvik::CoreUtilities
