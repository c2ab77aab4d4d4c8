#include "Platform/Win32/CThreadQueues.h"

#include "Platform/System/Clock.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Windows.h"

namespace Platform {

// Lives in the thread's storage; its destruction at the end of the thread cleans up.
class CThreadQueueHolder {
public:
    std::shared_ptr<CMessageQueue> queue;

    ~CThreadQueueHolder()
    {
        if (queue == nullptr)
            return;
        for (HWND hwnd : CWindowTable::GetInstance().GetTopLevelWindowsOfThread(queue->GetThread()))
            DestroyWindow(hwnd);
        queue->Close();
        CThreadQueues::GetInstance().Remove(queue->GetThread());
    }
};

namespace {
thread_local CThreadQueueHolder holder;
}

CThreadQueues& CThreadQueues::GetInstance()
{
    static CThreadQueues queues;
    return queues;
}

std::shared_ptr<CMessageQueue> CThreadQueues::GetCurrentThreadQueue()
{
    if (holder.queue == nullptr) {
        auto queue = std::make_shared<CMessageQueue>(GetCurrentThreadId());
        std::lock_guard lock(m_mutex);
        m_queues[queue->GetThread()] = queue;
        holder.queue = queue;
    }
    return holder.queue;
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
