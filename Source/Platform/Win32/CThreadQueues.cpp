#include "Platform/Win32/CThreadQueues.h"

#include "Platform/System/Clock.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Windows.h"

#include <vector>

namespace Platform {

CThreadQueues& CThreadQueues::GetInstance()
{
    static CThreadQueues queues;
    return queues;
}

CThreadQueues::CThreadQueues()
{
    m_hasThreadEnd = pthread_key_create(&m_threadEnd, &EndThread) == 0;
}

// The module goes: threads still running must not call into it when they end.
CThreadQueues::~CThreadQueues()
{
    if (m_hasThreadEnd)
        pthread_key_delete(m_threadEnd);
}

void CThreadQueues::EndThread(void*)
{
    CThreadQueues& queues = GetInstance();
    const DWORD self = GetCurrentThreadId();
    std::shared_ptr<CMessageQueue> queue = queues.Find(self);
    if (queue == nullptr)
        return;
    for (HWND hwnd : CWindowTable::GetInstance().GetTopLevelWindowsOfThread(self))
        DestroyWindow(hwnd);
    queue->Close();
    queues.Remove(self);
}

std::shared_ptr<CMessageQueue> CThreadQueues::GetCurrentThreadQueue()
{
    const DWORD self = GetCurrentThreadId();
    std::lock_guard lock(m_mutex);
    std::shared_ptr<CMessageQueue>& queue = m_queues[self];
    if (queue == nullptr) {
        queue = std::make_shared<CMessageQueue>(self);
        if (m_hasThreadEnd)
            pthread_setspecific(m_threadEnd, this);
    }
    return queue;
}

std::shared_ptr<CMessageQueue> CThreadQueues::Find(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    auto found = m_queues.find(thread);
    return found != m_queues.end() ? found->second : nullptr;
}

void CThreadQueues::WakeAll()
{
    std::lock_guard lock(m_mutex);
    for (auto& entry : m_queues)
        entry.second->Wake();
}

void CThreadQueues::ReleaseCurrentThreadQueueIfIdle()
{
    const DWORD self = GetCurrentThreadId();
    ReleaseIdleQueuesOf([self](DWORD thread) { return thread == self; });
}

void CThreadQueues::ReleaseIdleQueues()
{
    ReleaseIdleQueuesOf([](DWORD) { return true; });
}

// Only the map holds a queue nobody uses, and nobody can take it from the map while the lock
// is held: a queue released here is not in use anywhere. Closed, it refuses what a thread that
// found it a moment before still posts, as a thread without a queue does.
template <typename F>
void CThreadQueues::ReleaseIdleQueuesOf(F&& wanted)
{
    std::vector<std::shared_ptr<CMessageQueue>> released;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_queues.begin(); it != m_queues.end();) {
            if (wanted(it->first) && it->second.use_count() == 1 && it->second->IsIdle()
                && !CWindowTable::GetInstance().HasWindowsOfThread(it->first)) {
                released.push_back(std::move(it->second));
                it = m_queues.erase(it);
            } else {
                ++it;
            }
        }
    }
    const DWORD self = GetCurrentThreadId();
    for (const std::shared_ptr<CMessageQueue>& queue : released) {
        queue->Close();
        if (queue->GetThread() == self && m_hasThreadEnd)
            pthread_setspecific(m_threadEnd, nullptr);
    }
}

void CThreadQueues::Remove(DWORD thread)
{
    std::lock_guard lock(m_mutex);
    m_queues.erase(thread);
}

void NotifyClockChanged()
{
    CThreadQueues::GetInstance().WakeAll();
}

} // namespace Platform
