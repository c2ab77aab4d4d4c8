#pragma once

#include "Platform/System/HostCancellation.h"

#include <atomic>
#include <exception>
#include <string>
#include <utility>

namespace Zorvik::Audio::VSTHost {

// The first failure of a hosted plug-in in a call of ours: an exception out of it, or its
// thread's end (pthread_exit, a cancellation it let through) unwinding out of it. A plug-in that
// failed is in a state nobody knows: it is called no more, and its slot lets it go with the
// reason. Recorded without allocating, so that the audio thread may record it; told on standard
// error and in the plug-in's log once, from a thread that may write.
class CVSTEffectFailure {
public:
    explicit CVSTEffectFailure(std::string pluginName) : m_pluginName(std::move(pluginName)) {}
    CVSTEffectFailure(const CVSTEffectFailure&) = delete;
    CVSTEffectFailure& operator=(const CVSTEffectFailure&) = delete;

    bool HasFailed() const { return m_state.load(std::memory_order_acquire) != kNone; }
    // The plug-in ended the thread it was called on. Its module stays loaded for the rest of the
    // process: that thread's exit may still run code of it (its thread-specific destructors).
    bool EndedThread() const { return m_state.load(std::memory_order_acquire) == kKept && m_threadEnded; }
    // Its end calls could not be made (no thread could be made for them, see RunOnEndThread): it
    // is left as it is, never unloaded under what it may still run.
    void KeepUnended() { m_unended.store(true, std::memory_order_release); }
    // Whether its module stays loaded for the rest of the process: it ended a thread, or it was
    // never ended.
    bool MustStayLoaded() const { return EndedThread() || m_unended.load(std::memory_order_acquire); }

    // The call (a static text: "processReplacing", "dispatcher"), the dispatcher's opcode (-1 for
    // none) and the exception's text (null when it has none, or for a thread's end). Only the
    // first failure is kept.
    void Record(const char* call, int opcode, const char* reason, bool threadEnded) noexcept;
    // "its dispatcher (effGetParamName, opcode 8) threw: <text>"; empty before a failure.
    std::string Describe() const;
    // Tells the failure once: with the plug-in's name, the call and the reason.
    void Tell() noexcept;
    // As its slot lets the plug-in go: tells the failure, and answers why for the slot to show.
    std::string TellUnloaded();

    // Runs a call into the plug-in (whether it may be called is the caller's to know); false when
    // it failed in it. An exception out of it is recorded; the end of the thread is recorded and
    // goes on unwinding. Told at once when asked (never from the audio thread).
    template <typename Call>
    bool Fence(const char* call, int opcode, bool tell, Call&& run)
    {
        try {
            run();
            return true;
        } catch (const Platform::ThreadEnding&) {
            Record(call, opcode, nullptr, true);
            if (tell)
                Tell();
            throw;
        } catch (const std::exception& error) {
            Record(call, opcode, error.what(), false);
        } catch (...) {
            Record(call, opcode, nullptr, false);
        }
        if (tell)
            Tell();
        return false;
    }

private:
    static constexpr int kNone = 0, kRecording = 1, kKept = 2;

    const std::string m_pluginName;
    std::atomic<int> m_state{kNone};
    std::atomic<bool> m_told{false};
    std::atomic<bool> m_unended{false};
    // Written once, by the thread that moved the state from kNone, before kKept is published.
    const char* m_call = "";
    int m_opcode = -1;
    bool m_threadEnded = false;
    bool m_hasReason = false;
    char m_reason[256] = {};
};

} // namespace Zorvik::Audio::VSTHost
