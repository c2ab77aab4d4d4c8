#pragma once

#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

#include <atomic>
#include <climits>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

namespace Zorvik::CoreUtilities {
class CLogChannel;
}

namespace PluginsFilters {

// The DSP log of one scripted filter: every message of the script, its engine and its module, one
// per line, in a file of its own that exists while the filter does (made empty at the opening,
// and bounded); those of level 0 also go to the plug-in's log, which is kept. The log writer's
// thread writes both (CoreUtilities::CLogWriter): a message only changes hands here.
//
// A message of a block (any thread not in a CWholeMessages scope) never allocates or waits: it
// goes into a ring of fixed size, and one that finds it full is left out and counted, the count
// said in the log in its place. Messages of a load, of the script's initialize and shutdown,
// come within such a scope and are kept whole. Readers on the audio thread never wait either: the
// severities are atomic flags, and the last message is copied only when nobody writes it.
class CQuilloryScriptLog : public virtual Zorvik::Core::IMessageLog {
public:
    CQuilloryScriptLog() = default;
    CQuilloryScriptLog(const CQuilloryScriptLog&) = delete;
    CQuilloryScriptLog& operator=(const CQuilloryScriptLog&) = delete;
    ~CQuilloryScriptLog() override;

    // Makes the folder when missing, and in it the empty file "dsplog-" + clockValue + ".txt",
    // under a name no file has: two filters made within one clock tick would otherwise share a
    // file, so a name that is taken gets "-2", "-3", ... before ".txt". keptLogPath (may be
    // empty) is the plug-in's log, kept across sessions; its records name the plug-in by
    // pluginName. False, and a log without a file, when the file cannot be made.
    bool OpenNew(const char* folder, std::clock_t clockValue, const char* keptLogPath, const char* pluginName);
    const char* GetKeptLogPath() const { return m_keptLogPath.GetString(); }
    // Removes the file once the messages before are written; later messages only set the status.
    void CloseAndRemove();
    // The file's path as named at the opening.
    const char* GetFilePath() const { return m_path.GetString(); }
    // The same as the file was made (another process may have taken the name meanwhile); false,
    // with the text untouched, while the writer changes it.
    bool TryCopyMadePath(std::string& path) const;
    // What the plug-in's log names after the plug-in: the script's path from the data folder.
    void SetSubject(const char* subject);

    void LogMessage(int severity, const char* text, unsigned level) override;
    // Whether a message of that severity was logged since the last reset.
    bool HasMessages(int severity) const;
    // Whether an error was logged since the log was made, resets or not: the script failed once.
    bool HasFailed() const { return m_failed.load(std::memory_order_acquire); }
    // Copies the first error logged since the log was made, resets or not, into the buffer of
    // that room (cut to fit, terminated): what a host that renders asks when the file rolled
    // away. False, the buffer untouched, when nothing failed.
    bool CopyFirstFailure(char* buffer, std::size_t room) const;
    // The first error logged since the last reset (cut to its first line and to a fixed
    // length, so that keeping it never allocates); empty when there was none.
    Zorvik::Core::CCharString GetFirstError() const;
    // Copies the last message when the log is not being written at this moment; false (the
    // text untouched) when it is.
    bool TryCopyLastMessage(Zorvik::Core::CCharString& text) const;
    // Empties the file, and forgets the last message and severities. Not from a block.
    void Reset();
    // Wakes the log's writer for the messages logged since; never waits or allocates.
    void Flush();
    // Whether messages wait for the writer; read without waiting.
    bool NeedsFlush() const;

    // Messages logged on this thread while it lives are kept whole: they do not come from a block.
    // Should the process's exit come first, the logs say that the script was cut short.
    class CWholeMessages {
    public:
        explicit CWholeMessages(CQuilloryScriptLog& log);
        ~CWholeMessages();
        CWholeMessages(const CWholeMessages&) = delete;
        CWholeMessages& operator=(const CWholeMessages&) = delete;

    private:
        CQuilloryScriptLog& m_log;
        std::thread::id m_before;
        // The channel of the log as the scope began.
        std::shared_ptr<Zorvik::CoreUtilities::CLogChannel> m_channel;
    };

private:
    // Room for a status line as long as the editor shows, and a message that names a script by a
    // path as long as one may be.
    static constexpr std::size_t kLastMessageRoom = 1024;
    static constexpr std::size_t kFirstErrorRoom = PATH_MAX + 256;

    // The status texts, taken with a flag that writers only try a few times; false when busy.
    bool TryTakeStatus() const;
    void TakeStatus() const;
    void GiveStatus() const { m_status.clear(std::memory_order_release); }

    std::shared_ptr<Zorvik::CoreUtilities::CLogChannel> m_channel;
    Zorvik::Core::CCharString m_path;
    Zorvik::Core::CCharString m_keptLogPath;
    std::atomic<std::thread::id> m_wholeThread{};
    std::atomic<bool> m_hasError{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_hasWarning{false};
    std::atomic<bool> m_hasInfo{false};
    mutable std::atomic_flag m_status = ATOMIC_FLAG_INIT;
    char m_lastMessage[kLastMessageRoom] = {};
    char m_firstError[kFirstErrorRoom] = {};
    // The first failure is written once, by the thread that claims it, and never changes after:
    // readers copy it without taking the status from the audio thread.
    enum EFailureKept { kNoFailure, kKeepingFailure, kFailureKept };
    std::atomic<int> m_firstFailureState{kNoFailure};
    char m_firstFailure[Zorvik::Audio::DSP::kScriptFailureTextRoom] = {};
};

} // namespace PluginsFilters
