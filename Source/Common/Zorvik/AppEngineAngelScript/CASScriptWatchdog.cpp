#include "Zorvik/AppEngineAngelScript/CASScriptWatchdog.h"

#include "Platform/System/ProcessFork.h"
#include "Platform/System/Threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

namespace {

// Set when the watching thread's statics went: a watchdog that outlives them (made by another
// static) no longer reaches the thread.
std::atomic<bool> g_watcherGone{false};

} // namespace

// The process's watching thread and the watchdogs it watches.
class CASScriptWatcher {
public:
    static CASScriptWatcher& Get()
    {
        static CASScriptWatcher watcher;
        return watcher;
    }
    ~CASScriptWatcher()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_stopping = true;
            g_watcherGone = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Add(CASScriptWatchdog& watchdog)
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_watched.push_back(&watchdog);
            StartThreadLocked();
        }
        // A shorter limit than those watched so far shortens the looks.
        m_wake.notify_one();
    }
    void Remove(CASScriptWatchdog& watchdog)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), &watchdog), m_watched.end());
    }

    void Begin(CASScriptWatchdog& watchdog)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (watchdog.m_depth++ > 0)
            return;
        watchdog.m_aborted = false;
        watchdog.m_deadline = std::chrono::steady_clock::now() + watchdog.m_limit;
        StartThreadLocked();
        ++m_runs;
        if (m_resting)
            m_wake.notify_one();
    }
    bool End(CASScriptWatchdog& watchdog)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return --watchdog.m_depth == 0 && watchdog.m_aborted;
    }

private:
    // Around a fork the lock is held, so that the child finds it free and the lists whole. The
    // thread stayed in the parent: the child forgets it without joining it, and the condition
    // its sleep was counted in, which the child's exit could never destroy; its first run starts
    // a thread of its own.
    CASScriptWatcher()
    {
        Platform::RunAroundFork(
            [] {
                if (!g_watcherGone)
                    Get().m_lock.lock();
            },
            [] {
                if (!g_watcherGone)
                    Get().m_lock.unlock();
            },
            [] {
                if (!g_watcherGone)
                    Get().ForgetThreadInChild();
            });
    }

    void ForgetThreadInChild()
    {
        new (&m_thread) std::thread();
        new (&m_wake) std::condition_variable();
        m_resting = false;
        m_lock.unlock();
    }

    // Starts the thread when none runs: at the first watchdog, or the first run in a child of a
    // fork. The lock is held.
    void StartThreadLocked()
    {
        if (!m_thread.joinable() && !m_stopping)
            m_thread = std::thread([this] { Watch(); });
    }

    void Watch()
    {
        Platform::SetCurrentThreadName("skin watchdog");
        std::unique_lock<std::mutex> guard(m_lock);
        unsigned seen = m_runs;
        while (!m_stopping) {
            const auto now = std::chrono::steady_clock::now();
            bool timing = false;
            auto next = std::chrono::steady_clock::time_point::max();
            std::chrono::milliseconds idle = std::chrono::milliseconds::max();
            for (CASScriptWatchdog* watchdog : m_watched) {
                idle = std::min(idle, watchdog->GetIdlePeriod());
                if (watchdog->m_depth == 0)
                    continue;
                timing = true;
                if (now >= watchdog->m_deadline) {
                    watchdog->m_aborted = true;
                    watchdog->m_context->Abort();
                    watchdog->m_deadline = now + watchdog->m_limit / 4;
                }
                next = std::min(next, watchdog->m_deadline);
            }
            if (!timing && (m_runs == seen || m_watched.empty())) {
                seen = m_runs;
                m_resting = true;
                m_wake.wait(guard, [&] { return m_stopping || m_runs != seen; });
                m_resting = false;
                continue;
            }
            if (!timing) {
                seen = m_runs;
                m_wake.wait_for(guard, idle);
                continue;
            }
            // Runs of other watchdogs may begin meanwhile without waking the thread.
            m_wake.wait_until(guard, std::min(next, now + idle));
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<CASScriptWatchdog*> m_watched;
    // Outermost runs begun by any watchdog, and whether the thread sleeps until the next one.
    unsigned m_runs = 0;
    bool m_resting = false;
    bool m_stopping = false;
    std::thread m_thread;
};

CASScriptWatchdog::CASScriptWatchdog(AngelScript::asIScriptContext* context, std::chrono::milliseconds limit)
    : m_context(context), m_limit(limit)
{
    CASScriptWatcher::Get().Add(*this);
}

CASScriptWatchdog::~CASScriptWatchdog()
{
    if (!g_watcherGone)
        CASScriptWatcher::Get().Remove(*this);
}

void CASScriptWatchdog::Begin()
{
    if (!g_watcherGone)
        CASScriptWatcher::Get().Begin(*this);
}

bool CASScriptWatchdog::End()
{
    return !g_watcherGone && CASScriptWatcher::Get().End(*this);
}

std::chrono::milliseconds CASScriptWatchdog::GetIdlePeriod() const
{
    return std::max(m_limit / 4, std::chrono::milliseconds(1));
}

} // namespace Zorvik::AppEngineAngelScript
