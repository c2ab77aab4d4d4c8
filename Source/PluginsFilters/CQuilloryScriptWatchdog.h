#pragma once

#include "Platform/System/Threads.h"
#include "Platform/System/WaitOnAddress.h"
#include "Zorvik/System/CEvent.h"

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
// lock: they store atomics, and Begin wakes the watchdog only when it rests. The watchdog thread
// looks at the call in progress when it wakes: while calls keep coming, once per limit (a call
// begun just after a look is found by the next one, still before its deadline); during a call,
// at the call's deadline. A look that finds no call begun since the one before
// lets it rest until the next call, so a filter nobody calls costs no wake-ups. An
// abort and the end of the call it aborts cannot cross: the watchdog marks itself aborting
// before it reads the call, End clears the call before it reads that mark, so either the
// watchdog sees no call or End waits until the abort is done.
template <class TScript>
class TQuilloryScriptWatchdog {
public:
    explicit TQuilloryScriptWatchdog(std::chrono::milliseconds limit)
        : m_limit(limit), m_thread([this] {
              Watch();
              m_ended.Set(); // the last touch of the watchdog
          })
    {
    }
    TQuilloryScriptWatchdog(const TQuilloryScriptWatchdog&) = delete;
    TQuilloryScriptWatchdog& operator=(const TQuilloryScriptWatchdog&) = delete;
    ~TQuilloryScriptWatchdog()
    {
        RequestStop();
        // The child of a fork has no watchdog thread to join: it stayed in the parent.
        if (IsInThisProcess())
            m_thread.join();
        else
            m_thread.detach();
    }

    // Lets the thread end while its owner does something else before the destructor waits for
    // it (AwaitEnd). Nothing is watched any more.
    void RequestStop()
    {
        {
            const std::lock_guard<std::mutex> guard(m_sleep);
            m_stopping = true;
        }
        m_calls.fetch_add(1);
        Platform::WakeByAddressAll(m_calls);
        m_wake.notify_one();
    }
    // Whether the thread has left the watchdog after RequestStop, waiting at most the limit: the
    // destructor then waits only for its exit.
    bool AwaitEnd(std::chrono::milliseconds limit) { return m_ended.Wait(static_cast<std::int32_t>(limit.count())); }
    // Whether the watchdog's thread runs in this process: not in the child of a fork.
    bool IsInThisProcess() const { return m_process == Platform::GetCurrentProcessId(); }

    // A call into the script begins; null watches nothing.
    void Begin(TScript* script)
    {
        m_aborted.store(false);
        m_started.store(Now());
        m_script.store(script);
        // Counted before the rest mark is read, which the watchdog sets before it reads the
        // count again: either it sees this call, or this call sees it resting.
        m_calls.fetch_add(1);
        if (m_resting.load())
            Platform::WakeByAddressSingle(m_calls);
    }
    // The call is over; true when it was aborted. In the child of a fork that came during a
    // look, the watchdog's thread never ends it there.
    bool End()
    {
        m_script.store(nullptr);
        while (m_aborting.load() && IsInThisProcess())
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
        Platform::SetCurrentThreadName("DSP watchdog");
        std::uint32_t seen = m_calls.load();
        std::unique_lock<std::mutex> guard(m_sleep);
        while (!m_stopping)
        {
            const std::chrono::nanoseconds sleep = AbortOverrunningCall();
            const std::uint32_t calls = m_calls.load();
            if (calls == seen && m_script.load() == nullptr)
            {
                guard.unlock();
                Rest(seen);
                guard.lock();
                continue;
            }
            seen = calls;
            m_wake.wait_for(guard, sleep);
        }
    }

    // Sleeps until a call begins after the count seen, or the watchdog ends.
    void Rest(std::uint32_t seen)
    {
        m_resting.store(true);
        while (m_calls.load() == seen)
            Platform::WaitOnAddress(m_calls, seen, -1);
        m_resting.store(false);
    }

    // Aborts the call in progress while it is past the limit; answers how long to sleep.
    std::chrono::nanoseconds AbortOverrunningCall()
    {
        const std::chrono::nanoseconds idle = m_limit;
        m_aborting.store(true);
        TScript* script = m_script.load();
        std::chrono::nanoseconds sleep = idle;
        if (script != nullptr)
        {
            // Aborted already, it is aborted again a limit later: an abort that came while
            // nothing could be stopped (a script's build) is lost, and the code after it (the
            // script's global initialisers) could run for ever.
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
    // Calls begun, and whether the watchdog sleeps until the next one.
    std::atomic<std::uint32_t> m_calls{0};
    std::atomic<bool> m_resting{false};
    Zorvik::System::CEvent m_ended;
    const std::uint32_t m_process = Platform::GetCurrentProcessId();
    std::thread m_thread;
};

} // namespace PluginsFilters
