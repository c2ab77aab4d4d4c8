#pragma once

#include "Platform/Win32/CMessageQueue.h"

#include <map>
#include <memory>
#include <mutex>

namespace Platform {

// The message queues of the process by thread. A thread gets its queue on its first use of
// the window functions; when the thread ends, its windows are destroyed and its queue closed.
class CThreadQueues {
public:
    static CThreadQueues& GetInstance();

    std::shared_ptr<CMessageQueue> GetCurrentThreadQueue();
    std::shared_ptr<CMessageQueue> Find(DWORD thread);
    void WakeAll();

private:
    friend class CThreadQueueHolder;
    void Remove(DWORD thread);

    std::mutex m_mutex;
    std::map<DWORD, std::shared_ptr<CMessageQueue>> m_queues;
};

} // namespace Platform
