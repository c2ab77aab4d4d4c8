#include "Zorvik/System/CThreadedTimer.h"
#include "Zorvik/System/CTimerWithThreadSynchronization.h"

#include "System/TestClock.h"
#include "System/TestCommand.h"
#include "System/TestInvoker.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>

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
    ASSERT_TRUE(target.queued.Wait(10000));
    EXPECT_EQ(target.RunPending(), 1);
    EXPECT_EQ(command.runs, 1);
    EXPECT_TRUE(onTarget);

    timer.Enable(false);
    timer.Enable(false);
    EXPECT_FALSE(timer.IsEnabled());
    timer.Enable(true);
    EXPECT_EQ(listener.runs, 2);
    clock.Advance(20);
    ASSERT_TRUE(target.queued.Wait(10000)) << "ticks again after a new start";
    target.RunPending();
    timer.RemoveTimer(&command, false);
    timer.GetEnableChangedEvent()->RemoveListener(&listener);
}
