#pragma once

#include "Zorvik/Audio/DSP/FilterExtensions.h"

#include <atomic>

namespace PluginsFilters {

// The first failure of a native module in one of its entries: an exception out of it, or the end
// of the thread it ran on (a cancellation, pthread_exit) unwinding out of it. A module that failed
// is in a state nobody knows, so it is called no more. Recorded without allocating or waiting, so
// that the audio thread may record it; its line then goes to the script's log, as a script's
// failure does, whose writer tells it off the audio thread.
class CQuilloryNativeFailure {
public:
    bool HasFailed() const { return m_state.load(std::memory_order_acquire) != kNone; }
    // Keeps the failure in the entry (a static text) of the module at the path, with what it threw
    // (null when it is no std::exception, or for a thread's end), and composes its line, cut to
    // fit. Only the first failure is kept: false for a later one.
    bool Record(const char* modulePath, const char* entry, const char* reason, bool threadEnded) noexcept;
    // "Error: The native module /x/default.x64 threw in processBlock: <what>"; empty until a
    // failure was kept.
    const char* GetText() const;

private:
    static constexpr int kNone = 0, kRecording = 1, kKept = 2;

    std::atomic<int> m_state{kNone};
    char m_text[Zorvik::Audio::DSP::kScriptFailureTextRoom] = {};
};

} // namespace PluginsFilters
