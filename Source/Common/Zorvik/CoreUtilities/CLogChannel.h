#pragma once

#include "Zorvik/CoreUtilities/CRecordRing.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Zorvik::CoreUtilities {

// What one plug-in instance hands to the log writer (CLogWriter): its messages, for its own file
// (CInstanceLogFile) and, those of level 0, for the kept log its package shares, with orders to
// empty or remove its file. Messages of a block go through a ring of fixed size, never allocating
// or waiting, and are left out, counted, when it is full. Every other message is kept whole: it
// takes the ring's records along first, so the order stays.
class CLogChannel {
public:
    struct CSettings {
        std::string filePath;    // the instance's file; empty: none
        std::string keptLogPath; // the package's kept log; empty: none
        std::string plugin;      // what the kept records name as their writer
        std::string source;      // their source ("DSP")
        std::size_t ringCapacity = 64 * 1024;
        std::size_t fileLimit = 1024 * 1024;
    };

    enum class EKind { kMessage, kLeftOut, kEmpty, kSubject, kClose };
    struct CEntry {
        EKind kind;
        int severity;
        unsigned level;
        std::string text;  // the message, or the subject
        std::size_t count; // left-out messages
        bool fromBlock;    // a message of a block (through the ring): the logs may leave it out
    };

    explicit CLogChannel(CSettings settings);
    CLogChannel(const CLogChannel&) = delete;
    CLogChannel& operator=(const CLogChannel&) = delete;

    const CSettings& GetSettings() const { return m_settings; }

    // Any thread, a block's too.
    bool PushFromBlock(int severity, unsigned level, const char* text) { return m_ring.TryPush(severity, level, text); }
    // Not from a block: the message is kept whole.
    void Post(int severity, unsigned level, const char* text);
    // Empties the instance's file after the messages before.
    void PostEmpty();
    // Names what later kept records speak of (a script's path), after the plug-in's name.
    void PostSubject(const std::string& subject);
    // The file goes once the messages before are written; nothing is taken after. Never waits.
    void Close();
    // Whether entries wait for the writer.
    bool HasNews() const { return m_posted.load(std::memory_order_relaxed) || m_ring.HasRecords(); }
    bool IsClosed() const { return m_closed.load(std::memory_order_acquire); }
    // Around a call whose messages come whole (a script's load, initialize or shutdown), on the
    // calling thread: one still under way as the process's exit ends the writer was cut short, and
    // the logs say so where its messages end.
    void BeginWholeCall() { m_wholeCalls.fetch_add(1, std::memory_order_relaxed); }
    void EndWholeCall() { m_wholeCalls.fetch_sub(1, std::memory_order_release); }
    bool IsInWholeCall() const { return m_wholeCalls.load(std::memory_order_acquire) > 0; }

    // The writer's side: the entries waiting, in order.
    void TakeEntries(std::vector<CEntry>& entries);
    // Around a fork (the writer's, for the channels it has): its locks held while the process
    // forks, then let go; in the child, whose writer is its parent's, the channel takes nothing
    // more, so that nothing grows with nobody to take it.
    void HoldForFork();
    void LetGoAfterFork(bool child);
    // The instance's file as it was made (another name when another process took the one asked);
    // false, with the text untouched, while the writer changes it.
    bool TryCopyFilePath(std::string& path) const;
    void SetFilePath(const std::string& path);

private:
    // Moves the ring's records to the entries posted; m_taking is held.
    void TakeRing();
    void Add(CEntry entry);

    const CSettings m_settings;
    CRecordRing m_ring;
    std::mutex m_taking;
    std::vector<CEntry> m_entries;
    std::atomic<bool> m_posted{false};
    std::atomic<bool> m_closed{false};
    std::atomic<int> m_wholeCalls{0};
    mutable std::mutex m_pathLock;
    std::string m_filePath;
};

} // namespace Zorvik::CoreUtilities
