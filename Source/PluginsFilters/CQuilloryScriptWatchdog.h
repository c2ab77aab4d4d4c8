#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace PluginsFilters {

// Stops a script call that runs far too long. The host's audio thread waits for the script's
// worker on every block, so a script stuck in a loop would hold the host for ever: a call that
// runs past the limit is aborted, and the filter treats the script as failed until it is loaded
// again.
//
// Begin and End run around every call, on the path the audio thread waits for, so they take no
// lock: they only store atomics. The watchdog thread looks at the call in progress when it
// wakes: while no call runs, a few times per limit; during a call, at the call's deadline. An
// abort and the end of the call it aborts cannot cross: the watchdog marks itself aborting
// before it reads the call, End clears the call before it reads that mark, so either the
// watchdog sees no call or End waits until the abort is done.
template <class TScript>
class TQuilloryScriptWatchdog {
public:
    explicit TQuilloryScriptWatchdog(std::chrono::milliseconds limit) : m_limit(limit), m_thread([this] { Watch(); }) {}
    TQuilloryScriptWatchdog(const TQuilloryScriptWatchdog&) = delete;
    TQuilloryScriptWatchdog& operator=(const TQuilloryScriptWatchdog&) = delete;
    ~TQuilloryScriptWatchdog()
    {
        {
            const std::lock_guard<std::mutex> guard(m_sleep);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // A call into the script begins; null watches nothing.
    void Begin(TScript* script)
    {
        m_aborted.store(false);
        m_started.store(Now());
        m_script.store(script);
    }
    // The call is over; true when it was aborted.
    bool End()
    {
        m_script.store(nullptr);
        while (m_aborting.load())
            std::this_thread::yield();
        return m_aborted.load();
    }
    // Read during a call, so that a call made of many steps stops after an abort.
    bool WasAborted() const { return m_aborted.load(std::memory_order_relaxed); }
    std::chrono::milliseconds GetLimit() const { return std::chrono::duration_cast<std::chrono::milliseconds>(m_limit); }

private:
    static std::int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void Watch()
    {
        std::unique_lock<std::mutex> guard(m_sleep);
        while (!m_stopping)
        {
            m_wake.wait_for(guard, AbortOverrunningCall());
        }
    }

    // Aborts the call in progress once it is past the limit; answers how long to sleep.
    std::chrono::nanoseconds AbortOverrunningCall()
    {
        const std::chrono::nanoseconds idle = m_limit / 4;
        m_aborting.store(true);
        TScript* script = m_script.load();
        std::chrono::nanoseconds sleep = idle;
        if (script != nullptr && !m_aborted.load())
        {
            const std::chrono::nanoseconds running(Now() - m_started.load());
            if (running > m_limit)
            {
                m_aborted.store(true);
                script->AbortCall();
            }
            else
                sleep = m_limit - running + std::chrono::milliseconds(1);
        }
        m_aborting.store(false);
        return sleep;
    }

    const std::chrono::nanoseconds m_limit;
    std::mutex m_sleep;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::atomic<TScript*> m_script{nullptr};
    std::atomic<std::int64_t> m_started{0};
    std::atomic<bool> m_aborted{false};
    std::atomic<bool> m_aborting{false};
    std::thread m_thread;
};

} // namespace PluginsFilters
