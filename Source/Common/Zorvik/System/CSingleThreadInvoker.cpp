#include "Zorvik/System/CSingleThreadInvoker.h"

#include "Zorvik/System/InvokedCommand.h"

namespace Zorvik::System {

namespace {

// A plain counter: no destructor, nothing to make at a thread's first count.
thread_local std::uint64_t t_waits = 0;

} // namespace

CSingleThreadInvoker::CTurn::CTurn(CSingleThreadInvoker& invoker) : m_invoker(invoker)
{
    bool takenOver = false;
    if (!m_invoker.m_clients.TryLockTakingOver(takenOver))
    {
        ++t_waits;
        takenOver = m_invoker.m_clients.LockTakingOver();
    }
    m_invoker.m_turnCutShort = takenOver || m_invoker.m_turnCutShort;
}

CSingleThreadInvoker::CTurn::~CTurn()
{
    m_invoker.m_clients.Unlock();
}

CSingleThreadInvoker::CSingleThreadInvoker(float priority)
    : m_workerCommand(this, &CSingleThreadInvoker::RunWorker), m_worker(&m_workerCommand, false, false)
{
    m_workerStarted = m_worker.Start(-1.0f);
    if (m_workerStarted)
        CThread::SetPriority(m_worker.GetThreadId(), priority);
}

CSingleThreadInvoker::~CSingleThreadInvoker()
{
    if (!HasWorker())
        return;
    if (!m_ended) {
        m_running.store(false, std::memory_order_release);
        m_work.Signal();
    }
    m_finished.WaitLong(-1);
    m_worker.Wait(CThread::Infinite);
}

bool CSingleThreadInvoker::RunWorker()
{
    do {
        m_done.Signal();
        // Blocks run on the host's thread in the clients' turn; what still comes here (loads,
        // calls of threads that cannot run the script themselves) comes seldom, and a spin
        // after each command would only burn a core.
        m_work.WaitLong(-1);
        if (Core::ICommand* command = m_slot.Get())
            command->Execute();
        m_slot.Set(nullptr, 0); // destroys an owned command
    } while (m_running.load(std::memory_order_acquire));
    if (Core::ICommand* command = m_last.Get())
        command->Execute();
    m_last.Set(nullptr, 0);
    m_finished.Set();
    return true;
}

bool CSingleThreadInvoker::HandOver(Core::ICommand* command, bool deleteCommand)
{
    if (!HasWorker() || m_ended)
        return InvokedCommand::Refuse(command, deleteCommand);
    WaitForAsyncTurn();
    ++t_waits;
    m_slot.Set(command, deleteCommand ? 1 : 0);
    m_work.Signal();
    return true;
}

// A command running on the worker that invokes again runs at once, or it would wait for itself.

bool CSingleThreadInvoker::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    if (IsInvokerThread())
        return InvokedCommand::RunHere(command, deleteCommand);
    const CTurn turn(*this);
    if (!HandOver(command, deleteCommand))
        return false;
    // Asleep until done: the worker has to wake first, and a spin while it does burns more of
    // the caller's time than the wake-up costs.
    m_done.WaitLong(-1);
    return true;
}

bool CSingleThreadInvoker::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    if (IsInvokerThread())
        return InvokedCommand::RunHere(command, deleteCommand);
    const CTurn turn(*this);
    if (!HandOver(command, deleteCommand))
        return false;
    m_asyncPending = true;
    return true;
}

bool CSingleThreadInvoker::RunInTurn(Core::ICommand& command)
{
    if (IsInvokerThread())
        return InvokedCommand::RunHere(&command, false);
    if (!m_workerStarted)
        return false;
    const CTurn turn(*this);
    if (m_ended || m_turnCutShort || !WaitForAsyncTurn())
        return false;
    return InvokedCommand::RunHere(&command, false);
}

bool CSingleThreadInvoker::InvokeAsyncAndEnd(Core::ICommand* command, bool deleteCommand)
{
    const CTurn turn(*this);
    if (!HasWorker() || m_ended)
        return InvokedCommand::Refuse(command, deleteCommand);
    // Wherever the worker is, it finds it has to end at its loop's next test, after a command
    // handed over before, or woken from its wait for work; the one signal serves both, since
    // the loop runs what the slot holds and a slot left empty runs nothing.
    ++t_waits;
    m_last.Set(command, deleteCommand ? 1 : 0);
    m_running.store(false, std::memory_order_release);
    m_work.Signal();
    m_ended = true;
    return true;
}

void CSingleThreadInvoker::WaitUntilEnded()
{
    const CTurn turn(*this);
    // Asleep: the worker wakes first and its last command takes a while (a script's deletion).
    if (HasWorker() && m_ended)
        m_finished.WaitLong(-1);
}

bool CSingleThreadInvoker::AwaitEnd(std::chrono::milliseconds limit)
{
    if (!m_workerStarted)
        return true;
    return HasWorker() && m_worker.Wait(static_cast<std::uint32_t>(limit.count())) == CThread::WaitObject0;
}

std::uint64_t CSingleThreadInvoker::CountWaitsOfCallingThread()
{
    return t_waits;
}

bool CSingleThreadInvoker::HasWorker() const
{
    return m_workerStarted && !m_worker.IsFromAnotherProcess();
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
    if (IsInvokerThread())
        return true;
    const CTurn turn(*this);
    return WaitForAsyncTurn(milliseconds);
}

bool CSingleThreadInvoker::WaitForAsyncTurn(std::int32_t milliseconds)
{
    if (!m_asyncPending)
        return true;
    // A worker left behind by a fork never finishes the command here. One told to end signals
    // no more turns: its end follows the command.
    if (m_worker.IsFromAnotherProcess())
        return false;
    CEvent* const finished = m_ended ? &m_finished : nullptr;
    auto awaitDone = [this, finished](std::int32_t limit) {
        return finished != nullptr ? finished->Wait(limit) : m_done.Wait(limit);
    };
    // A command done already is only taken; one still running is waited for.
    if (!awaitDone(0))
    {
        if (milliseconds == 0)
            return false;
        ++t_waits;
        if (!awaitDone(milliseconds))
            return false;
    }
    m_asyncPending = false;
    return true;
}

} // namespace Zorvik::System
