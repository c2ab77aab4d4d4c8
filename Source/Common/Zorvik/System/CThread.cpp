#include "Zorvik/System/CThread.h"

#include "Zorvik/System/CEvent.h"

#include "Platform/System/HostCancellation.h"
#include "Platform/System/ThreadPriority.h"
#include "Platform/System/Threads.h"

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <new>
#include <thread>

namespace Zorvik::System {

// What a started thread shares with its handle; the thread keeps it alive until it ends.
class CThread::CState {
public:
    std::thread thread;
    std::uint32_t threadId = 0;
    CEvent running;
    CEvent ended;
    std::uint32_t exitCode = 0; // written before `ended` is set
};

namespace {

// The threads started here that have not ended, for WaitForThread.
class CThreadTable {
public:
    void Add(std::uint32_t id, const std::shared_ptr<CThread::CState>& state)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_states[id] = state;
    }

    void Remove(std::uint32_t id)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_states.erase(id);
    }

    std::shared_ptr<CThread::CState> Find(std::uint32_t id)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto found = m_states.find(id);
        return found != m_states.end() ? found->second.lock() : nullptr;
    }

private:
    std::mutex m_mutex;
    std::map<std::uint32_t, std::weak_ptr<CThread::CState>> m_states;
};

// Never destroyed: a detached thread may still end after static destruction began. It lives in
// static storage, not on the heap, so a plug-in module unloaded with every thread ended leaves
// nothing behind (the table is empty then).
CThreadTable& Threads()
{
    alignas(CThreadTable) static unsigned char storage[sizeof(CThreadTable)];
    static CThreadTable* const table = new (storage) CThreadTable;
    return *table;
}

std::int32_t ToEventTimeout(std::uint32_t milliseconds)
{
    if (milliseconds == CThread::Infinite)
        return -1;
    return static_cast<std::int32_t>(std::min<std::uint32_t>(milliseconds, INT32_MAX));
}

} // namespace

CThread::CThread(ThreadFunction function, void* userData, bool startNow) : m_userData(userData), m_function(function)
{
    if (startNow)
        Start(-1.0f);
}

CThread::~CThread()
{
    CloseHandle();
}

void CThread::CloseHandle()
{
    if (!m_handle)
        return;
    // A thread that has ended is joined so that it is gone for good; a running one goes on alone.
    if (m_handle->ended.Wait(0))
        m_handle->thread.join();
    else
        m_handle->thread.detach();
    m_handle.reset();
}

bool CThread::Start(float priority)
{
    CloseHandle();
    auto state = std::make_shared<CState>();
    try {
        // The handle is alive until `running` is set: the id is known before the function runs.
        state->thread = std::thread([this, state, function = m_function, userData = m_userData] {
            state->threadId = Platform::GetCurrentThreadId();
            m_threadId.store(state->threadId, std::memory_order_release);
            Threads().Add(state->threadId, state);
            state->running.Set();
            // A thread ended inside the function (pthread_exit, a cancellation) has ended too.
            const auto end = [&state](bool result) {
                state->exitCode = result ? 1 : 0;
                Threads().Remove(state->threadId);
                state->ended.Set();
            };
            try {
                end(function != nullptr && function(userData));
            } catch (const Platform::ThreadEnding&) {
                end(false);
                throw;
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    state->running.Wait(-1);
    m_handle = state;
    m_process.store(Platform::GetCurrentProcessId(), std::memory_order_relaxed);
    if (priority < 0.0f)
        return true;
    return SetPriority(state->threadId, priority);
}

bool CThread::Terminate()
{
    return false;
}

std::uint32_t CThread::Wait(std::uint32_t milliseconds)
{
    if (!m_handle)
        return WaitFailed;
    return m_handle->ended.Wait(ToEventTimeout(milliseconds)) ? WaitObject0 : WaitTimeout;
}

std::uint32_t CThread::GetThreadId() const
{
    return m_threadId.load(std::memory_order_acquire);
}

bool CThread::IsCurrentThread() const
{
    const std::uint32_t id = GetThreadId();
    return id != 0 && id == GetCallerThreadId();
}

bool CThread::IsFromAnotherProcess() const
{
    const std::uint32_t process = m_process.load(std::memory_order_relaxed);
    return process != 0 && process != Platform::GetCurrentProcessId();
}

bool CThread::GetExitCode(std::uint32_t& exitCode) const
{
    if (!m_handle || !m_handle->ended.Wait(0))
        return false;
    exitCode = m_handle->exitCode;
    return true;
}

int CThread::GetSystemPriority(float priority)
{
    static constexpr int scale[] = {
        Platform::THREAD_PRIORITY_IDLE,         Platform::THREAD_PRIORITY_LOWEST,
        Platform::THREAD_PRIORITY_BELOW_NORMAL, Platform::THREAD_PRIORITY_NORMAL,
        Platform::THREAD_PRIORITY_ABOVE_NORMAL, Platform::THREAD_PRIORITY_HIGHEST,
        Platform::THREAD_PRIORITY_TIME_CRITICAL,
    };
    const float clamped = priority >= 0.0f ? std::min(priority, 1.0f) : 0.0f; // NaN counts as 0
    return scale[static_cast<int>(clamped * 6.0f)];
}

bool CThread::SetPriority(std::uint32_t threadId, float priority)
{
    return Platform::SetThreadPriority(threadId, GetSystemPriority(priority));
}

void CThread::WaitForThread(std::uint32_t threadId)
{
    if (const auto state = Threads().Find(threadId))
        state->ended.Wait(-1);
}

bool CThread::IsSameThread(std::uint32_t first, std::uint32_t second)
{
    return first == second;
}

std::uint32_t CThread::GetCallerThreadId()
{
    return Platform::GetCurrentThreadId();
}

} // namespace Zorvik::System
