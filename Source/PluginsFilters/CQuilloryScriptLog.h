#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CFileMessageLog.h"

#include <atomic>
#include <climits>
#include <ctime>
#include <mutex>

namespace PluginsFilters {

// The DSP log of one scripted filter: every message of the script, its engine and its module,
// one per line, in a file of its own that exists while the filter does. The messages also go to
// the plug-in's log, which is kept: they wait in a buffer of fixed size until the worker flushes
// the log or the log closes, so that the audio thread never writes to that file.
//
// The worker writes it while loading and running the script, and the audio thread writes it when
// processing fails, so every write holds the log's lock. Readers on the audio thread never wait
// for it: the severities are atomic flags, and the last message is copied only when the lock is
// free at once.
class CQuilloryScriptLog : public virtual Zorvik::Core::IMessageLog {
public:
    CQuilloryScriptLog() = default;
    CQuilloryScriptLog(const CQuilloryScriptLog&) = delete;
    CQuilloryScriptLog& operator=(const CQuilloryScriptLog&) = delete;
    ~CQuilloryScriptLog() override;

    // Creates "dsplog-" + clockValue + ".txt" in the folder. The name must be new: two filters
    // made within one clock tick would otherwise share a file, so a name that exists gets
    // "-2", "-3", ... before ".txt". False, and a log without a file, when none can be made.
    bool OpenNew(const char* folder, std::clock_t clockValue);
    // The plug-in's log, kept across sessions, where every message goes too.
    void SetKeptLogPath(const char* path);
    // Set before the worker starts loading, and not changed after.
    const char* GetKeptLogPath() const { return m_keptLogPath.GetString(); }
    // Closes the file and removes it from the disk; the messages not yet in the plug-in's log go
    // there first.
    void CloseAndRemove();
    const char* GetFilePath() const { return m_path.GetString(); }

    void LogMessage(int severity, const char* text, unsigned level) override;
    // Whether a message of that severity was logged since the last reset.
    bool HasMessages(int severity) const;
    // The first error logged since the last reset (cut to its first line and to a fixed
    // length, so that keeping it never allocates); empty when there was none.
    Zorvik::Core::CCharString GetFirstError() const;
    // Copies the last message when the log is not being written at this moment; false (the
    // text untouched) when it is.
    bool TryCopyLastMessage(Zorvik::Core::CCharString& text) const;
    // Empties the file when something was written, and forgets the last message and severities.
    void Reset();
    // Writes the file out and the messages since the last flush to the plug-in's log.
    void Flush();
    // Whether a message was logged since the last flush; read without waiting for the log.
    bool NeedsFlush() const { return m_unflushed.load(std::memory_order_relaxed); }

private:
    // Room for the messages logged between two flushes; more are left out of the plug-in's log.
    static constexpr std::size_t kWaitingRoom = 16384;

    // Keeps a copy for the plug-in's log; the lock is held.
    void KeepWaiting(int severity, const char* text);
    // Writes the messages waiting to the plug-in's log; the lock is not held.
    void WriteWaiting();

    mutable std::mutex m_lock;
    Zorvik::CoreUtilities::CFileMessageLog m_log;
    Zorvik::Core::CCharString m_path;
    std::atomic<bool> m_hasError{false};
    // Room for a message that names a script by a path as long as one may be.
    char m_firstError[PATH_MAX + 256] = {};
    std::atomic<bool> m_hasWarning{false};
    std::atomic<bool> m_hasInfo{false};
    std::atomic<bool> m_unflushed{false};
    Zorvik::Core::CCharString m_keptLogPath;
    // Each message waiting: its severity as one character, its text, a terminating zero.
    char m_waiting[kWaitingRoom] = {};
    std::size_t m_waitingLength = 0;
    bool m_waitingLeftOut = false;
    // Taken by one writer at a time, so the plug-in's log gets the messages in their order.
    std::mutex m_writing;
};

} // namespace PluginsFilters
