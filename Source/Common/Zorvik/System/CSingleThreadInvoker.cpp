#include "Zorvik/System/CSingleThreadInvoker.h"

#include "Zorvik/System/InvokedCommand.h"

namespace Zorvik::System {

CSingleThreadInvoker::CSingleThreadInvoker(float priority)
    : m_workerCommand(this, &CSingleThreadInvoker::RunWorker), m_worker(&m_workerCommand, false, false)
{
    m_workerStarted = m_worker.Start(-1.0f);
    if (m_workerStarted)
        CThread::SetPriority(m_worker.GetThreadId(), priority);
}

CSingleThreadInvoker::~CSingleThreadInvoker()
{
    if (!m_workerStarted)
        return;
    m_running.store(false, std::memory_order_release);
    m_work.Signal();
    m_finished.Wait(-1);
    m_worker.Wait(CThread::Infinite);
}

bool CSingleThreadInvoker::RunWorker()
{
    do {
        m_done.Signal();
        m_work.Wait(-1);
        if (Core::ICommand* command = m_slot.Get())
            command->Execute();
        m_slot.Set(nullptr, 0); // destroys an owned command
    } while (m_running.load(std::memory_order_acquire));
    m_finished.Set();
    return true;
}

bool CSingleThreadInvoker::HandOver(Core::ICommand* command, bool deleteCommand, bool& ranHere)
{
    ranHere = false;
    if (IsInvokerThread()) {
        // A command running on the worker invokes again: run it now, or it would wait for itself.
        ranHere = true;
        return InvokedCommand::RunHere(command, deleteCommand);
    }
    if (!m_workerStarted)
        return InvokedCommand::Refuse(command, deleteCommand);
    WaitForAsync();
    m_slot.Set(command, deleteCommand ? 1 : 0);
    m_work.Signal();
    return true;
}

bool CSingleThreadInvoker::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    bool ranHere = false;
    if (!HandOver(command, deleteCommand, ranHere))
        return false;
    if (!ranHere)
        m_done.Wait(-1);
    return true;
}

bool CSingleThreadInvoker::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    bool ranHere = false;
    if (!HandOver(command, deleteCommand, ranHere))
        return false;
    if (!ranHere)
        m_asyncPending = true;
    return true;
}

bool CSingleThreadInvoker::IsInvokerThread()
{
    return m_worker.IsCurrentThread();
}

void CSingleThreadInvoker::WaitForAsync()
{
    WaitForAsync(-1);
}

bool CSingleThreadInvoker::WaitForAsync(std::int32_t milliseconds)
{
    if (!m_asyncPending)
        return true;
    if (!m_done.Wait(milliseconds))
        return false;
    m_asyncPending = false;
    return true;
}

} // namespace Zorvik::System
