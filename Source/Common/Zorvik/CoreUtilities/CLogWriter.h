#pragma once

#include "Zorvik/CoreUtilities/SharedLogFile.h"

#include <memory>
#include <string>

namespace Zorvik::CoreUtilities {

class CLogChannel;

// Writes the logs of the module, from a thread of its own that nobody waits for: the instances'
// own files (through their channels) and the kept logs their packages share, so that no caller,
// and never a block, waits for a disk or for a lock another process holds on a kept log. The thread
// starts with a channel or a kept record, sleeps while nothing comes, and ends once everything is
// written and no channel is open, so that no thread of the module runs while no instance is. A log it cannot
// write (a link or a directory in its place, no permission) is said once on standard error.
//
// Folders it had to make for a file, it removes again when they are left empty. When the module
// goes (its unload, or the process's exit) the thread writes what waits, removes every instance's
// file, and ends: the module's going waits for that, briefly (a kept log that another process
// holds locked meanwhile gets nothing more), and keeps the module loaded for a thread that
// outlasts the wait. A forked child writes nothing: the thread and the files are its parent's.
class CLogWriter {
public:
    // Takes the channel, unless a channel open in this process asked for the same file: false.
    static bool AddChannel(const std::shared_ptr<CLogChannel>& channel);
    // A record for a kept log; not from a block.
    static void PostKept(const std::string& path, CSharedLogRecord record);
    // Tells the thread that something waits. Any thread, a block's too: it neither allocates nor
    // waits, and makes a system call only while the thread sleeps.
    static void Wake();
    // Returns once everything handed over before was written (for tests and tools; never from a
    // block). False when nothing is written any more (the module went, or a forked child).
    static bool WaitUntilWritten();

    CLogWriter() = delete;
};

} // namespace Zorvik::CoreUtilities
