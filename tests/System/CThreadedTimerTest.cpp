#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/CMutexThreadInvoker.h"
#include "Zorvik/System/CThreadedTimer.h"
#include "Zorvik/System/CTimerWithThreadSynchronization.h"

#include "System/TestClock.h"
#include "System/TestCommand.h"
#include "System/TestInvoker.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using Zorvik::System::CThreadedTimer;
using Zorvik::System::CTimerWithThreadSynchronization;
using ZorvikTest::CFunctionCommand;
using ZorvikTest::CQueueInvoker;
using ZorvikTest::CRecordingTimers;

TEST(CTimerWithThreadSynchronization, BlockedTargetGetsOneHandOverPerSeventeenTicks)
{
    CRecordingTimers loop;
    CQueueInvoker target;
    CTimerWithThreadSynchronization timers(&loop, &target);
    CFunctionCommand command;
    timers.AddTimer(10, &command);
    ASSERT_EQ(loop.timers.size(), 1u);

    loop.TickAll();
    EXPECT_EQ(target.RunPending(), 1) << "the first tick hands over";
    EXPECT_EQ(command.runs, 1);

    // The target does not run what it gets: 16 ticks are skipped, the 17th hands over again.
    int handedOver = 0;
    for (int tick = 0; tick < 1 + 16 + 1; ++tick) {
        loop.TickAll();
        handedOver += target.queued.Wait(0) ? 1 : 0;
        target.queued.Reset();
    }
    EXPECT_EQ(handedOver, 2);
    EXPECT_EQ(target.RunPending(), 2);

    timers.AddTimer(40, &command);
    EXPECT_EQ(loop.timers.size(), 1u) << "adding again changes the period of the same adapter";
    EXPECT_EQ(loop.timers.begin()->second, 40);
}

TEST(CTimerWithThreadSynchronization, HandOverOfARemovedTimerDoesNotRun)
{
    CRecordingTimers loop;
    CQueueInvoker target;
    std::atomic<int> destroyed {0};
    auto* command = new CFunctionCommand({}, &destroyed);
    {
        CTimerWithThreadSynchronization timers(&loop, &target);
        timers.AddTimer(10, command);
        loop.TickAll();
        timers.RemoveTimer(command, false);
        EXPECT_EQ(loop.calls.back(), "remove destroy") << "the adapter goes with its timer";
        EXPECT_EQ(target.RunPending(), 1);
        EXPECT_EQ(command->runs, 0);

        timers.AddTimer(10, command);
        loop.TickAll();
    }
    // The timers are gone before their last hand-over arrives.
    EXPECT_EQ(target.RunPending(), 1);
    EXPECT_EQ(command->runs, 0);
    EXPECT_TRUE(loop.timers.empty());
    delete command;
}

TEST(CThreadedTimer, TicksOnItsLoopRunOnTheTargetThread)
{
    ZorvikTest::CManualCounter clock;
    CQueueInvoker target;
    CThreadedTimer timer(&target, true, &clock);
    CFunctionCommand listener;
    timer.GetEnableChangedEvent()->AddListener(&listener);
    bool onTarget = false;
    CFunctionCommand command([&] { onTarget = target.IsInvokerThread(); });
    timer.AddTimer(20, &command);
    clock.Advance(20);
    // The waits bound a hang only: 60 s, for a loaded machine under the thread sanitizer.
    ASSERT_TRUE(target.queued.Wait(60000));
    EXPECT_EQ(target.RunPending(), 1);
    EXPECT_EQ(command.runs, 1);
    EXPECT_TRUE(onTarget);

    timer.Enable(false);
    timer.Enable(false);
    EXPECT_FALSE(timer.IsEnabled());
    timer.Enable(true);
    EXPECT_EQ(listener.runs, 2);
    clock.Advance(20);
    ASSERT_TRUE(target.queued.Wait(60000)) << "ticks again after a new start";
    target.RunPending();
    timer.RemoveTimer(&command, false);
    timer.GetEnableChangedEvent()->RemoveListener(&listener);
}

// Timers added and removed under a mutex invoker's lock while the loop's ticks hand over to that
// same invoker: a removal must not wait for a tick that waits for the lock the remover holds.
TEST(CTimerWithThreadSynchronization, TimersChangeUnderTheMutexInvokersLockWhileTicking)
{
    // ms: only reached when the threads deadlock; generous, as a loaded machine under the thread
    // sanitizer takes many seconds for the rounds.
    constexpr std::int32_t progressDeadline = 60000;
    constexpr int timerCount = 4;
    constexpr int rounds = 1500;
    Zorvik::System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    Zorvik::System::CMutexThreadInvoker invoker;
    CTimerWithThreadSynchronization timers(&loop, &invoker);
    std::vector<std::unique_ptr<CFunctionCommand>> commands;
    for (int i = 0; i < timerCount; ++i)
        commands.push_back(std::make_unique<CFunctionCommand>());
    CFunctionCommand addAll([&] {
        for (const auto& command : commands)
            timers.AddTimer(0, command.get()); // due at every pass of the loop: ticks all the time
    });
    invoker.InvokeSync(&addAll, false);

    Zorvik::System::CEvent finished(false);
    std::thread changer([&] {
        for (int round = 0; round < rounds; ++round) {
            CFunctionCommand change([&] {
                CFunctionCommand* command = commands[round % timerCount].get();
                timers.RemoveTimer(command, false);
                timers.AddTimer(0, command);
            });
            invoker.InvokeSync(&change, false);
        }
        finished.Set();
    });
    if (!finished.Wait(progressDeadline)) {
        // The threads wait for each other for good; nothing can be cleaned up.
        std::fprintf(stderr, "timer changes under the invoker's lock deadlocked with a tick\n");
        std::abort();
    }
    changer.join();
    loop.Stop(); // the ticks end before the timers go
    int runs = 0;
    for (const auto& command : commands)
        runs += command->runs;
    EXPECT_GT(runs, 0) << "the timers ticked meanwhile";
}
