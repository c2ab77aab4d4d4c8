#pragma once

#include "Platform/Win32/CMessageQueue.h"

#include <map>
#include <memory>
#include <mutex>

#include <pthread.h>

namespace Platform {

// The message queues of the process by thread. A thread gets its queue on its first use of
// the window functions and gives it up when it has no window left and nothing is queued for
// it, so that a host's thread that showed an editor keeps nothing of the module (a queue's
// wake-up descriptor among it). A thread that ends with windows has them destroyed and its
// queue closed. That is done by a thread key, not by a thread_local object: the C library
// keeps a module with pending thread-exit destructors mapped after dlclose, and the key goes
// with the module.
class CThreadQueues {
public:
    static CThreadQueues& GetInstance();
    ~CThreadQueues();
    CThreadQueues(const CThreadQueues&) = delete;
    CThreadQueues& operator=(const CThreadQueues&) = delete;

    std::shared_ptr<CMessageQueue> GetCurrentThreadQueue();
    std::shared_ptr<CMessageQueue> Find(DWORD thread);
    void WakeAll();

    // Gives up the calling thread's queue when it is idle (see ReleaseIdleQueues).
    void ReleaseCurrentThreadQueueIfIdle();
    // Gives up the queue of every thread that has no window, nothing queued and no event
    // source, and that nobody holds (a loop or a send in progress keeps it).
    void ReleaseIdleQueues();

private:
    CThreadQueues();
    // The thread key's destructor: the thread ends.
    static void EndThread(void* value);
    template <typename F>
    void ReleaseIdleQueuesOf(F&& wanted);
    void Remove(DWORD thread);

    std::mutex m_mutex;
    std::map<DWORD, std::shared_ptr<CMessageQueue>> m_queues;
    pthread_key_t m_threadEnd {};
    bool m_hasThreadEnd = false;
};

} // namespace Platform
