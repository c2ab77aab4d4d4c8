#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/System/CCommandThread.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CForkSafeLock.h"
#include "Zorvik/System/CTimerSerializer.h"
#include "Zorvik/System/CWaitableEvent.h"
#include "Zorvik/System/IEndingThreads.h"
#include "Zorvik/System/IPerformanceCounter.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/ITimerProvider.h"

#include <boost/unordered_map.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

namespace Zorvik::System {

// A thread of its own that runs queued commands and periodic timers, one at a time: commands
// and due timers alternate until both are done, then the loop sleeps until the next timer is due
// or a command arrives. A timer's next period is measured from the start of its command; a late
// timer runs once, not once per missed period. Timers share wake-ups where they can: one with
// less than a millisecond left runs with those due, and a timer whose period is a multiple or a
// whole part of another's keeps in step with it (each period, counted from the start of its
// command, ends at that timer's nearest tick). Any thread may queue commands and add or remove
// timers. Time comes from a performance counter (the system's unless another is given).
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider, public virtual IEndingThreads {
public:
    explicit CMessageLoop(const IPerformanceCounter* counter = nullptr);
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;
    // Stops the loop; queued commands are destroyed when owned, none is run.
    ~CMessageLoop() override;

    // Returns once the loop thread runs. From a command of the loop after Stop, the stop is
    // cancelled and the loop goes on in its thread.
    bool Start();
    // Ends the loop thread and waits for it, unless called on it. Queued asynchronous commands
    // and timers stay and run again after a new start; waiting synchronous callers are released.
    void Stop();
    // Stops the loop without waiting for its thread to leave: returns once no command or timer
    // of the loop runs, and none will (from a command or timer of the loop, at once).
    void RequestEnd() override;
    // Whether the loop's thread is gone (or never ran), waiting at most the limit.
    bool AwaitEnd(std::chrono::milliseconds limit) override;
    bool HasThreadsInThisProcess() const override;

    // On the loop thread the command runs at once. Otherwise the caller waits until it ran;
    // false, with the command not run, when the loop is not running or stops first.
    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override;
    // Queues the command, also while the loop is stopped.
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override;
    bool IsInvokerThread() override;
    // Whether the caller runs the loop of any message loop, or its timers in RunDueTimers: a
    // thread that may block and allocate, unlike a host's audio thread.
    static bool IsAnyLoopThread();

    // Adding a command that already is a timer restarts it with the new period and cancels a
    // pending tick. A period of 0 or less is due at every pass.
    bool AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command) override;
    // Due only while the flag is raised: the loop sleeps through the rest, and a raise wakes it.
    bool AddFlaggedTimer(std::int32_t periodMilliseconds, Core::ICommand* command, CTimerFlag& flag) override;
    // Waits for a running command of that timer on another thread; from its own command, the
    // timer is removed at once and never runs again.
    void RemoveTimer(Core::ICommand* command, bool destroy) override;
    // The loop's own counter, in milliseconds.
    std::int64_t GetMilliseconds() const override;
    // Takes every timer out of the due list and restarts its period from now, so that the
    // ticks that fell due while the caller kept the loop busy (loading a model) are dropped
    // instead of all running at once.
    void ClearPendingTimers();

    // Runs the timers due now on the calling thread (a host's GUI thread that calls in regularly
    // anyway), never beside a command or timer of the loop's thread: false, with nothing run,
    // while that one runs something or the loop is stopped. A timer whose period ends nearer to
    // this call than to the caller's next one runs now, and its next period ends a period after
    // the last one did, so that it keeps its rate at the caller's pace. While the caller keeps coming, the loop's thread
    // leaves the timers to it and wakes only for commands, or once the caller has been silent
    // for PacedGraceMilliseconds, to take them back.
    bool RunDueTimers();
    // The caller stops running the timers: the loop's thread takes them back at once.
    void LeaveTimersToLoop();
    static constexpr std::int32_t PacedGraceMilliseconds = 1000;

    CTimerSerializer& GetTimerSerializer() { return m_serializer; }

private:
    struct CSyncWaiter;
    struct CCommandRecord;
    struct CTimerRecord;
    using TimerPointer = std::shared_ptr<CTimerRecord>;

    bool RunLoop();
    bool RunNextCommand();
    // The pass is taken around the command unless the caller holds it.
    bool RunNextDueTimer(bool takePass);
    // Finds due timers and answers how long the loop may sleep (-1: no timers).
    std::int32_t ScheduleTimers();
    // On the loop's thread: takes the pass when nobody else holds it, else notes that it was busy.
    bool TryTakePass(std::unique_lock<CForkSafeLock>& pass);
    // Whether the caller runs the loop's timers in RunDueTimers now.
    bool IsPacingCaller() const;
    // While a caller of RunDueTimers keeps coming: how long the loop may sleep before it looks
    // whether the caller went silent; -1 when it did not come lately.
    std::int32_t GetPacedSleep();
    void ReleaseSyncCallers();
    void TakeOutOfDueList(const TimerPointer& record);
    // Under the timers lock: moves the end of the record's period now starting onto the nearest
    // tick of the first other timer of a commensurate period, by at most half the smaller one.
    void AlignWithRunningTimer(CTimerRecord& record) const;
    bool AddTimerRecord(std::int32_t periodMilliseconds, Core::ICommand* command, CTimerFlag* flag);

    // The commands' and the timers' locks, like the pass, are taken by a fork's child from a
    // thread of the parent that held them at the fork: the host's thread closing the instance
    // there must not wait for the loop's thread, which stayed in the parent.
    CForkSafeLock m_commandsLock;
    std::list<CCommandRecord> m_commands;
    bool m_acceptsSyncCalls = false; // under the commands lock: true while the loop runs

    CForkSafeLock m_timersLock;
    boost::unordered_map<Core::ICommand*, TimerPointer> m_timers;
    std::list<TimerPointer> m_due;
    // Held by whoever runs a command or a timer: the loop's thread or a caller of RunDueTimers. A
    // child of a fork takes it from a thread of the parent, whose command does not run here.
    CForkSafeLock m_passLock;
    // The caller of RunDueTimers running timers now (0: none), and when it last came.
    std::atomic<std::uint32_t> m_pacingThread {0};
    std::atomic<std::int64_t> m_lastPaced;
    // The loop's thread's own: work found the pass taken in this pass.
    bool m_passBusy = false;
    // Guards the records' running marks; taken inside the timers lock, never around a command.
    std::mutex m_tickMutex;
    std::condition_variable m_tickEnded;

    const IPerformanceCounter* m_counter;
    std::atomic<bool> m_run {false};
    std::atomic<bool> m_running {false};
    std::atomic<bool> m_leaving {false}; // the loop thread has left its loop and is ending
    CWaitableEvent m_wake {false};
    CEvent m_started {false};
    Core::TCommand<CMessageLoop> m_loopCommand;
    CCommandThread m_thread;
    CTimerSerializer m_serializer;
    std::atomic<std::uint32_t> m_threadId {0};
};

} // namespace Zorvik::System
