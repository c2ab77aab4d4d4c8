#include "Zorvik/System/CSingleThreadInvoker.h"

#include "Zorvik/System/InvokedCommand.h"

#include "Platform/System/HostCancellation.h"

#include <algorithm>
#include <new>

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
    : m_priority(priority), m_workerCommand(this, &CSingleThreadInvoker::RunWorker)
{
    m_workerStarted = m_workers[0].Start(-1.0f);
    if (m_workerStarted)
        CThread::SetPriority(m_workers[0].GetThreadId(), priority);
}

// A worker whose thread ended in a command sets m_finished only when none replaces it; the
// wait for its thread then lasts only while it leaves our code.
CSingleThreadInvoker::~CSingleThreadInvoker()
{
    if (!m_workerStarted || CurrentWorker().IsFromAnotherProcess())
        return;
    if (!m_ended) {
        m_running.store(false, std::memory_order_release);
        m_work.Signal();
    }
    m_finished.WaitLong(-1);
    CurrentWorker().Wait(CThread::Infinite);
}

CCommandThread& CSingleThreadInvoker::CurrentWorker()
{
    return m_workers[m_current.load(std::memory_order_acquire)];
}

bool CSingleThreadInvoker::RunWorker()
{
    // A worker that replaces one whose thread ended starts once that thread has left, so that
    // whoever waits for the current worker's end waits for every one before it. It takes up at
    // the loop's test, as if the command cut short had returned: the one signal for work may
    // have served that command and the end both.
    const int place = m_workers[1].IsCurrentThread() ? 1 : 0;
    const bool replacing = m_workers[1 - place].GetThreadId() != 0;
    m_workers[1 - place].Wait(CThread::Infinite);
    try {
        for (bool first = !replacing; first || m_running.load(std::memory_order_acquire); first = false) {
            m_done.Signal();
            // Blocks run on the host's thread in the clients' turn; what still comes here (loads,
            // calls of threads that cannot run the script themselves) comes seldom, and a spin
            // after each command would only burn a core.
            m_work.WaitLong(-1);
            if (Core::ICommand* command = m_slot.Get())
                command->Execute();
            m_slot.Set(nullptr, 0); // destroys an owned command
        }
    } catch (const Platform::ThreadEnding&) {
        ReplaceWorker();
        throw;
    }
    try {
        if (Core::ICommand* command = m_last.Get())
            command->Execute();
    } catch (const Platform::ThreadEnding&) {
        // The last command, cut short, stays owned until the invoker goes.
        m_finished.Set();
        throw;
    }
    m_last.Set(nullptr, 0);
    m_finished.Set();
    return true;
}

// The command that ended the thread is over and never runs again. The new worker's first done
// signal answers the client waiting for it, once this thread has left; it runs the next
// commands, the last one included.
void CSingleThreadInvoker::ReplaceWorker()
{
    m_slot.Set(nullptr, 0);
    m_cut.store(true, std::memory_order_release);
    const int next = 1 - m_current.load(std::memory_order_relaxed);
    bool started = false;
    try {
        started = m_workers[next].Start(-1.0f);
    } catch (const std::bad_alloc&) {
        // Nothing else may leave here: the thread's end is unwinding.
    }
    if (started) {
        CThread::SetPriority(m_workers[next].GetThreadId(), m_priority);
        m_current.store(next, std::memory_order_release);
        return;
    }
    m_gone.store(true, std::memory_order_release);
    m_done.Signal();
    m_finished.Set();
}

bool CSingleThreadInvoker::HandOver(Core::ICommand* command, bool deleteCommand)
{
    if (!HasWorker() || m_ended)
        return InvokedCommand::Refuse(command, deleteCommand);
    WaitForAsyncTurn();
    ++t_waits;
    m_cut.store(false, std::memory_order_relaxed);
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
    return !m_cut.load(std::memory_order_acquire);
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

// The worker that runs the last command is the current one by the time m_finished is set.
bool CSingleThreadInvoker::AwaitEnd(std::chrono::milliseconds limit)
{
    if (!m_workerStarted)
        return true;
    if (CurrentWorker().IsFromAnotherProcess())
        return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    if (!m_finished.Wait(static_cast<std::int32_t>(std::min<std::int64_t>(limit.count(), INT32_MAX))))
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return CurrentWorker().Wait(static_cast<std::uint32_t>(std::max<std::int64_t>(left, 0))) ==
           CThread::WaitObject0;
}

std::uint64_t CSingleThreadInvoker::CountWaitsOfCallingThread()
{
    return t_waits;
}

bool CSingleThreadInvoker::HasWorker() const
{
    return m_workerStarted && !m_gone.load(std::memory_order_acquire) &&
           !m_workers[m_current.load(std::memory_order_acquire)].IsFromAnotherProcess();
}

bool CSingleThreadInvoker::IsInvokerThread()
{
    return CurrentWorker().IsCurrentThread();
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
    if (CurrentWorker().IsFromAnotherProcess())
        return false;
    // A worker that is gone finished the command as its thread ended.
    if (m_gone.load(std::memory_order_acquire)) {
        m_asyncPending = false;
        return true;
    }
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
