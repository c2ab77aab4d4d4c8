#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace PluginsFilters {

// Stops a script call that runs far too long. The host's audio thread waits for the script's
// worker on every block, so a script stuck in a loop would hold the host for ever: a call that
// runs past the limit is aborted, and the filter treats the script as failed until it is loaded
// again.
template <class TScript>
class TQuilloryScriptWatchdog {
public:
    explicit TQuilloryScriptWatchdog(std::chrono::milliseconds limit) : m_limit(limit), m_thread([this] { Watch(); }) {}
    TQuilloryScriptWatchdog(const TQuilloryScriptWatchdog&) = delete;
    TQuilloryScriptWatchdog& operator=(const TQuilloryScriptWatchdog&) = delete;
    ~TQuilloryScriptWatchdog()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // A call into the script begins; null watches nothing.
    void Begin(TScript* script)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_script = script;
        m_started = std::chrono::steady_clock::now();
        m_aborted = false;
    }
    // The call is over; true when it was aborted.
    bool End()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_script = nullptr;
        return m_aborted;
    }
    // Read during a call, so that a call made of many steps stops after an abort.
    bool WasAborted() const { return m_aborted; }
    std::chrono::milliseconds GetLimit() const { return m_limit; }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        while (!m_stopping)
        {
            m_wake.wait_for(guard, m_limit / 20);
            // Aborting under the lock: the script cannot be replaced meanwhile.
            if (m_script != nullptr && !m_aborted && std::chrono::steady_clock::now() - m_started > m_limit)
            {
                m_aborted = true;
                m_script->AbortCall();
            }
        }
    }

    const std::chrono::milliseconds m_limit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    TScript* m_script = nullptr;
    std::chrono::steady_clock::time_point m_started;
    std::atomic<bool> m_aborted{false};
    std::thread m_thread;
};

} // namespace PluginsFilters
