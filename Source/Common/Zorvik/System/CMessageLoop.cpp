#include "Zorvik/System/CMessageLoop.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/System/CPreciseCPUWatch.h"
#include "Zorvik/System/InvokedCommand.h"

#include "Platform/System/TThreadValues.h"
#include "Platform/System/Threads.h"

#include <algorithm>
#include <climits>

namespace Zorvik::System {

namespace {

constexpr std::int64_t NotPaced = INT64_MIN;

// Whether each thread runs a loop or its timers now: asked on a host's audio thread too.
Platform::TThreadValues<bool, 64> g_runsALoop(false);

} // namespace

// A synchronous caller's wait, on its stack; `ran` tells whether the command ran.
struct CMessageLoop::CSyncWaiter {
    CEvent done {false};
    bool ran = false;
};

struct CMessageLoop::CCommandRecord {
    CCommandRecord(Core::ICommand* command, bool owned, CSyncWaiter* waiter)
        : command(command, owned ? 1 : 0), waiter(waiter)
    {
    }

    Core::TOwnership<Core::ICommand> command;
    CSyncWaiter* waiter;
};

// Shared by the table, the due list and a running tick, so that a removal (also from the
// timer's own command) never frees a record still in use. No lock is held while the command
// runs: a command may wait for locks whose holders add or remove timers meanwhile.
struct CMessageLoop::CTimerRecord {
    CTimerRecord(const IPerformanceCounter* counter, std::int64_t period, Core::ICommand* command)
        : watch(counter), period(period), command(command)
    {
    }

    // Under the timers lock:
    CPreciseCPUWatch watch;
    std::int64_t period; // counter units
    std::int64_t shift = 0; // added to the period now running, to tick with another timer
    // Set when a paced run found it due: how far ahead of (or behind) its end it ran, which the
    // next period makes up instead of aligning.
    std::int64_t paceShift = 0;
    bool paced = false;
    Core::ICommand* command;
    // A flagged timer's: while lowered, the timer is left out of the schedule; raised before the
    // timer first ran, it is due at once.
    CTimerFlag* flag = nullptr;
    bool ran = false;
    bool due = false;
    // Under the loop's tick mutex: the command runs now; a removal from another thread waits
    // until it has returned.
    bool running = false;

    bool IsIdleFlagged() const { return flag != nullptr && !flag->IsRaised(); }
    // Counter units left of the period now running.
    std::int64_t GetRemaining() const
    {
        if (flag != nullptr && !ran)
            return 0;
        return period + shift - watch.GetElapsedCounts();
    }
};

CMessageLoop::CMessageLoop(const IPerformanceCounter* counter)
    : m_counter(counter != nullptr ? counter : &CPreciseCPUWatch::GetSystemCounter()),
      m_loopCommand(this, &CMessageLoop::RunLoop),
      m_thread(&m_loopCommand, false, false),
      m_serializer(this, true)
{
    m_lastPaced.store(NotPaced);
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    // A loop stopped from its own thread may still be on its way out.
    if (!m_thread.IsCurrentThread() && !m_thread.IsFromAnotherProcess())
        m_thread.Wait(CThread::Infinite);
}

bool CMessageLoop::Start()
{
    if (IsInvokerThread()) {
        // A command of the loop that stopped it: its thread has not left the loop yet, so the
        // restart cancels the stop and that thread goes on; a second thread would run commands
        // beside it. Once the thread is on its way out it cannot be kept.
        if (m_leaving.load())
            return false;
        m_run.store(true);
        return true;
    }
    if (m_run.load() && m_running.load())
        return true;
    // A loop stopped from its own thread ends before a new one begins.
    m_thread.Wait(CThread::Infinite);
    m_run.store(true);
    if (!m_thread.Start(-1.0f)) {
        m_run.store(false);
        return false;
    }
    m_started.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    if (!m_running.load())
        return;
    m_run.store(false);
    m_wake.Signal();
    // A loop of the process this one was forked from has no thread here to wait for.
    if (IsInvokerThread() || m_threadId.load() == 0 || m_thread.IsFromAnotherProcess())
        return;
    m_thread.Wait(CThread::Infinite);
}

void CMessageLoop::RequestEnd()
{
    m_run.store(false);
    m_wake.Signal();
    // A timer of the loop's own (also one a caller of RunDueTimers runs) holds the pass itself.
    if (IsInvokerThread() || IsPacingCaller())
        return;
    // A command or a timer running now holds the pass; one that would begin later finds the
    // loop stopped once it has the pass.
    const std::lock_guard<CForkSafeLock> pass(m_passLock);
}

bool CMessageLoop::AwaitEnd(std::chrono::milliseconds limit)
{
    return m_thread.Wait(static_cast<std::uint32_t>(limit.count())) != CThread::WaitTimeout;
}

bool CMessageLoop::HasThreadsInThisProcess() const
{
    return !m_thread.IsFromAnotherProcess();
}

bool CMessageLoop::RunLoop()
{
    m_leaving.store(false);
    m_threadId.store(CThread::GetCallerThreadId());
    g_runsALoop.Set(true);
    Platform::SetCurrentThreadName("message loop");
    {
        Core::CAutoLock guard(m_commandsLock);
        m_acceptsSyncCalls = true;
    }
    m_running.store(true);
    m_started.Set();
    // The first pass does not wait: commands queued and timers added while the loop was
    // stopped are due to be looked at.
    std::int32_t timeout = 0;
    while (m_run.load()) {
        // Timers and commands come a long while apart: no spin before sleeping.
        m_wake.WaitLong(timeout);
        m_passBusy = false;
        while (m_run.load()) {
            const bool ranCommand = RunNextCommand();
            if (RunNextDueTimer(true))
                continue;
            if (!ranCommand)
                break;
        }
        if (!m_run.load())
            break;
        // A caller running the timers holds the pass only briefly: the work waits for a moment,
        // never blocked, so that the caller may stop the loop and wait for its thread.
        timeout = m_passBusy ? 1 : ScheduleTimers();
    }
    m_leaving.store(true);
    ReleaseSyncCallers();
    m_started.Reset();
    m_threadId.store(0);
    g_runsALoop.Set(false);
    m_running.store(false); // the last touch of the loop: its owner may destroy it now
    return true;
}

bool CMessageLoop::RunNextCommand()
{
    std::list<CCommandRecord> taken;
    std::unique_lock<CForkSafeLock> pass;
    {
        Core::CAutoLock guard(m_commandsLock);
        if (m_commands.empty() || !TryTakePass(pass))
            return false;
        taken.splice(taken.end(), m_commands, m_commands.begin());
    }
    CCommandRecord& record = taken.front();
    if (Core::ICommand* command = record.command.Get())
        command->Execute();
    pass.unlock();
    CSyncWaiter* waiter = record.waiter;
    taken.clear();
    if (waiter != nullptr) {
        waiter->ran = true;
        waiter->done.Set();
    }
    return true;
}

bool CMessageLoop::RunNextDueTimer(bool takePass)
{
    // Taken before the record leaves the due list: a remover running timers on another thread
    // must find it there or done, never on its way to run.
    std::unique_lock<CForkSafeLock> pass;
    TimerPointer record;
    {
        Core::CAutoLock guard(m_timersLock);
        if (m_due.empty() || (takePass && !TryTakePass(pass)))
            return false;
        record = m_due.front();
        m_due.pop_front();
        record->due = false;
        record->watch.Start(); // the next period is measured from now
        if (record->paced)
            record->shift = record->paceShift;
        else
            AlignWithRunningTimer(*record);
        record->paced = false;
        record->ran = true;
        std::lock_guard<std::mutex> ticking(m_tickMutex);
        record->running = true;
    }
    // Over however the command leaves: a host that ends its thread in a callback of a timer run
    // from its idle call leaves no removal waiting for the tick.
    struct CTickEnd {
        CMessageLoop& loop;
        CTimerRecord& record;
        ~CTickEnd()
        {
            {
                std::lock_guard<std::mutex> ticking(loop.m_tickMutex);
                record.running = false;
            }
            loop.m_tickEnded.notify_all();
        }
    } tickEnd{*this, *record};
    record->command->Execute();
    return true;
}

std::int32_t CMessageLoop::GetPacedSleep()
{
    const std::int64_t last = m_lastPaced.load();
    if (last == NotPaced)
        return -1;
    const std::int64_t grace = PacedGraceMilliseconds * m_counter->GetFrequency() / 1000;
    const std::int64_t left = last + grace - m_counter->GetCount();
    if (left <= 0)
        return -1;
    // Rounded up: a wake a moment before the end would only sleep again.
    const std::int64_t frequency = m_counter->GetFrequency();
    return static_cast<std::int32_t>(std::min<std::int64_t>((left * 1000 + frequency - 1) / frequency, INT32_MAX));
}

std::int32_t CMessageLoop::ScheduleTimers()
{
    if (const std::int32_t paced = GetPacedSleep(); paced >= 0) {
        const Core::CAutoLock guard(m_timersLock);
        return m_timers.empty() ? -1 : paced;
    }
    CPreciseCPUWatch pass(m_counter);
    pass.Start();
    bool haveTimers = false;
    std::int64_t smallest = 0;
    // The wait itself is rounded to the millisecond: a timer started a moment after another in
    // the same pass would otherwise wake the loop again on its own.
    const std::int64_t tolerance = m_counter->GetFrequency() / 1000;
    {
        Core::CAutoLock guard(m_timersLock);
        for (const auto& [command, record] : m_timers) {
            if (record->IsIdleFlagged())
                continue;
            std::int64_t remaining = record->GetRemaining();
            if (remaining < tolerance) {
                if (!record->due) {
                    record->watch.Reset();
                    record->due = true;
                    m_due.push_back(record);
                }
                remaining = 0;
            }
            const std::int64_t fromPassStart = remaining + pass.GetElapsedCounts();
            smallest = haveTimers ? std::min(smallest, fromPassStart) : fromPassStart;
            smallest = std::max<std::int64_t>(smallest, 0);
            haveTimers = true;
        }
        if (!m_due.empty())
            smallest = 0;
    }
    if (!haveTimers)
        return -1;
    const std::int64_t left = std::max<std::int64_t>(smallest - pass.GetElapsedCounts(), 0);
    const double milliseconds = static_cast<double>(left) * 1000.0 / static_cast<double>(m_counter->GetFrequency());
    return static_cast<std::int32_t>(std::min(milliseconds + 0.5, static_cast<double>(INT32_MAX)));
}

void CMessageLoop::ReleaseSyncCallers()
{
    std::list<CCommandRecord> released;
    {
        Core::CAutoLock guard(m_commandsLock);
        m_acceptsSyncCalls = false;
        for (auto it = m_commands.begin(); it != m_commands.end();) {
            const auto next = std::next(it);
            if (it->waiter != nullptr)
                released.splice(released.end(), m_commands, it);
            it = next;
        }
    }
    while (!released.empty()) {
        CSyncWaiter* waiter = released.front().waiter;
        released.pop_front(); // destroys an owned command without running it
        waiter->done.Set();
    }
}

bool CMessageLoop::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    if (IsInvokerThread())
        return InvokedCommand::RunHere(command, deleteCommand);
    CSyncWaiter waiter;
    bool queued = false;
    {
        Core::CAutoLock guard(m_commandsLock);
        if (m_acceptsSyncCalls) {
            m_commands.emplace_back(command, deleteCommand, &waiter);
            queued = true;
            // Woken under the lock: once it is let go, the loop may release this caller and be
            // destroyed, and the caller touches nothing of it any more.
            m_wake.Signal();
        }
    }
    if (!queued) // nobody would run it: a stopped loop answers at once instead of blocking for ever
        return InvokedCommand::Refuse(command, deleteCommand);
    waiter.done.Wait(-1);
    return waiter.ran;
}

bool CMessageLoop::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    {
        Core::CAutoLock guard(m_commandsLock);
        m_commands.emplace_back(command, deleteCommand, nullptr);
    }
    m_wake.Signal();
    return true;
}

bool CMessageLoop::RunDueTimers()
{
    if (IsInvokerThread() || !m_run.load())
        return false;
    std::unique_lock<CForkSafeLock> pass(m_passLock, std::try_to_lock);
    if (!pass.owns_lock())
        return false;
    const std::int64_t now = m_counter->GetCount();
    const std::int64_t last = m_lastPaced.exchange(now);
    const std::int64_t grace = PacedGraceMilliseconds * m_counter->GetFrequency() / 1000;
    // Half the caller's last interval: a timer ending sooner than that is nearer to this call
    // than to the next one.
    const std::int64_t lead = last != NotPaced && now - last < grace ? (now - last) / 2 : 0;
    const std::int64_t tolerance = m_counter->GetFrequency() / 1000;
    {
        Core::CAutoLock guard(m_timersLock);
        for (const auto& [command, record] : m_timers) {
            if (record->due || record->IsIdleFlagged())
                continue;
            const std::int64_t remaining = record->GetRemaining();
            if (remaining >= std::max(std::min(lead, record->period / 2), tolerance))
                continue;
            record->due = true;
            record->paced = true;
            // Behind by more than half a period, the timer starts afresh: it runs once, not
            // once per missed period.
            record->paceShift = remaining < -record->period / 2 ? 0 : remaining;
            m_due.push_back(record);
        }
    }
    m_pacingThread.store(CThread::GetCallerThreadId());
    // The caller stands in for the loop's thread: its timers may block and allocate there too.
    // Both are given back however the timers leave (a host ending its thread in their callback).
    struct CPacingEnd {
        CMessageLoop& loop;
        bool runsALoop;
        ~CPacingEnd()
        {
            g_runsALoop.Set(runsALoop);
            loop.m_pacingThread.store(0);
        }
    } pacingEnd{*this, g_runsALoop.Get()};
    g_runsALoop.Set(true);
    while (m_run.load() && RunNextDueTimer(false)) {
    }
    return true;
}

bool CMessageLoop::TryTakePass(std::unique_lock<CForkSafeLock>& pass)
{
    pass = std::unique_lock<CForkSafeLock>(m_passLock, std::try_to_lock);
    m_passBusy = m_passBusy || !pass.owns_lock();
    // Taken after a stop, whose caller may have found the pass free and gone on.
    if (pass.owns_lock() && !m_run.load()) {
        pass.unlock();
        return false;
    }
    return pass.owns_lock();
}

bool CMessageLoop::IsPacingCaller() const
{
    return m_pacingThread.load() == CThread::GetCallerThreadId();
}

void CMessageLoop::LeaveTimersToLoop()
{
    m_lastPaced.store(NotPaced);
    m_wake.Signal();
}

bool CMessageLoop::IsAnyLoopThread()
{
    return g_runsALoop.Get();
}

bool CMessageLoop::IsInvokerThread()
{
    const std::uint32_t id = m_threadId.load();
    return id != 0 && id == CThread::GetCallerThreadId();
}

// A flagged timer runs when it has work, neither in step with the others nor they with it.
void CMessageLoop::AlignWithRunningTimer(CTimerRecord& record) const
{
    record.shift = 0;
    const std::int64_t period = record.period;
    if (period <= 0 || record.flag != nullptr)
        return;
    for (const auto& [command, other] : m_timers) {
        const std::int64_t otherPeriod = other->period;
        if (other.get() == &record || other->flag != nullptr || otherPeriod <= 0
            || (period % otherPeriod != 0 && otherPeriod % period != 0))
            continue;
        // The other timer ticks at phase + k x step from now (a due one starts its period in a
        // moment); this one's tick nearest a full period.
        const std::int64_t step = std::min(period, otherPeriod);
        const std::int64_t untilOther =
            other->due ? otherPeriod
                       : std::max<std::int64_t>(otherPeriod + other->shift - other->watch.GetElapsedCounts(), 0);
        const std::int64_t phase = untilOther % step;
        std::int64_t end = phase + step * ((period - phase + step / 2) / step);
        if (end <= 0)
            end += step;
        record.shift = end - period;
        return;
    }
}

void CMessageLoop::TakeOutOfDueList(const TimerPointer& record)
{
    if (!record->due)
        return;
    m_due.remove(record);
    record->due = false;
}

bool CMessageLoop::AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    return AddTimerRecord(periodMilliseconds, command, nullptr);
}

std::int64_t CMessageLoop::GetMilliseconds() const
{
    const std::int64_t frequency = m_counter->GetFrequency();
    const std::int64_t count = m_counter->GetCount();
    return frequency > 0 ? count / frequency * 1000 + count % frequency * 1000 / frequency : 0;
}

bool CMessageLoop::AddFlaggedTimer(std::int32_t periodMilliseconds, Core::ICommand* command, CTimerFlag& flag)
{
    return AddTimerRecord(periodMilliseconds, command, &flag);
}

bool CMessageLoop::AddTimerRecord(std::int32_t periodMilliseconds, Core::ICommand* command, CTimerFlag* flag)
{
    if (command == nullptr)
        return false;
    const std::int64_t period = static_cast<std::int64_t>(periodMilliseconds) * m_counter->GetFrequency() / 1000;
    auto record = std::make_shared<CTimerRecord>(m_counter, period, command);
    record->flag = flag;
    {
        Core::CAutoLock guard(m_timersLock);
        const auto [entry, added] = m_timers.emplace(command, record);
        const TimerPointer& timer = entry->second;
        if (!added) {
            timer->period = period;
            TakeOutOfDueList(timer);
            if (timer->flag != nullptr && timer->flag != flag)
                timer->flag->SetWaker(nullptr);
            timer->flag = flag;
            timer->ran = false;
        }
        timer->watch.Start();
        AlignWithRunningTimer(*timer);
    }
    if (flag != nullptr)
        flag->SetWaker(&m_wake);
    m_wake.Signal();
    return true;
}

void CMessageLoop::RemoveTimer(Core::ICommand* command, bool destroy)
{
    TimerPointer record;
    {
        Core::CAutoLock guard(m_timersLock);
        const auto found = m_timers.find(command);
        if (found != m_timers.end()) {
            record = found->second;
            m_timers.erase(found);
            TakeOutOfDueList(record);
            if (record->flag != nullptr)
                record->flag->SetWaker(nullptr);
        }
    }
    // Outside the timers lock: a running command of this timer may add or remove timers. From
    // the loop's own thread, or the caller running its timers, no command of the timer can be
    // running but the caller itself.
    if (record && !IsInvokerThread() && !IsPacingCaller() && !m_thread.IsFromAnotherProcess()) {
        std::unique_lock<std::mutex> ticking(m_tickMutex);
        m_tickEnded.wait(ticking, [&] { return !record->running; });
    }
    if (destroy)
        delete command;
}

void CMessageLoop::ClearPendingTimers()
{
    Core::CAutoLock guard(m_timersLock);
    for (const auto& [command, record] : m_timers) {
        TakeOutOfDueList(record);
        record->watch.Start();
    }
}

} // namespace Zorvik::System
