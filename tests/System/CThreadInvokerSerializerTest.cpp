/*
 * Checks an invoker that queues asynchronous commands and one that runs every command within the
 * call. The tests fire ticks by hand through TickAll() or call Execute() directly, so they decide
 * when the queue is drained, which happens only between Start() and Stop(). Commands passed with
 * true are owned by the invoker and counted in `destroyed`; those passed with false belong to the
 * test and must outlive their turn in the queue.
 */
#include "Zorvik/System/CMutexThreadInvoker.h"
#include "Zorvik/System/CThreadInvokerSerializer.h"

#include "System/TestCommand.h"
#include "System/TestInvoker.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::System::CMutexThreadInvoker;
using Zorvik::System::CThreadInvokerSerializer;
using ZorvikTest::CFunctionCommand;
using ZorvikTest::CQueueInvoker;
using ZorvikTest::CRecordingTimers;

using Calls = std::vector<std::string>;

TEST(CThreadInvokerSerializer, RunsItsQueueOnTimerTicksOnlyWhileStarted)
{
    CQueueInvoker target;
    CRecordingTimers timers;
    CThreadInvokerSerializer serializer(&target, &timers, 50);
    std::vector<std::string> order;
    std::atomic<int> destroyed {0};
    EXPECT_TRUE(serializer.InvokeAsync(new CFunctionCommand([&] { order.push_back("first"); }, &destroyed), true));
    serializer.Execute();
    EXPECT_TRUE(order.empty()) << "not started: the command stays queued";

    serializer.Start();
    EXPECT_EQ(timers.calls, (Calls {"add 50"}));
    CFunctionCommand second([&] {
        order.push_back("second");
        // Queued while the drain is under way, yet run by the same TickAll() call.
        serializer.InvokeAsync(new CFunctionCommand([&] { order.push_back("queued by second"); }), true);
    });
    serializer.InvokeAsync(&second, false);
    timers.TickAll();
    EXPECT_EQ(order, (std::vector<std::string> {"first", "second", "queued by second"}));
    EXPECT_EQ(destroyed, 1);

    serializer.Stop();
    EXPECT_EQ(timers.calls, (Calls {"add 50", "remove"}));
    serializer.InvokeAsync(new CFunctionCommand([&] { order.push_back("dropped"); }, &destroyed), true);
    // Owned commands must be deleted unrun: `destroyed` goes from 1 to 2 while `order` stays at 3.
    // The restart before Execute() matters, since a stopped serializer would not run the command
    // anyway.
    serializer.ClearQueue();
    serializer.Start();
    serializer.Execute();
    EXPECT_EQ(order.size(), 3u) << "a cleared command never runs";
    EXPECT_EQ(destroyed, 2);
}

TEST(CThreadInvokerSerializer, RefreshTimeMovesTheTimerOnlyWhenItChanges)
{
    CRecordingTimers timers;
    CThreadInvokerSerializer serializer(nullptr, &timers, 50);
    serializer.SetRefreshTime(80); // not started: only stored
    EXPECT_TRUE(timers.calls.empty());
    serializer.Start();
    serializer.SetRefreshTime(80);
    // Setting 80 again leaves the timer alone, while 20 removes it and adds it anew, so the log
    // holds three entries, not five.
    serializer.SetRefreshTime(20);
    EXPECT_EQ(timers.calls, (Calls {"add 80", "remove", "add 20"}));
    EXPECT_EQ(serializer.GetRefreshTime(), 20);
    serializer.Stop();
}

TEST(CThreadInvokerSerializer, FlushRunsWhatIsQueuedAndRefusesNewCommandsMeanwhile)
{
    CRecordingTimers timers;
    CThreadInvokerSerializer serializer(nullptr, &timers, 50);
    serializer.Start();
    CFunctionCommand refused;
    bool accepted = true;
    // Tries to queue a command from inside the flush. `refused` is not owned, so it survives the
    // refusal and can be queued again below.
    CFunctionCommand queued([&] { accepted = serializer.InvokeAsync(&refused, false); });
    serializer.InvokeAsync(&queued, false);
    serializer.Flush();
    EXPECT_EQ(queued.runs, 1);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(refused.runs, 0);
    EXPECT_TRUE(serializer.InvokeAsync(&refused, false)) << "accepting again after the flush";
    serializer.Execute();
    EXPECT_EQ(refused.runs, 1);
    serializer.Stop();
}

TEST(CThreadInvokerSerializer, SynchronousCallsGoToTheTarget)
{
    CQueueInvoker target;
    CRecordingTimers timers;
    CThreadInvokerSerializer serializer(&target, &timers, 50);
    CFunctionCommand command;
    // Works without Start(), because a synchronous call does not wait for the queue or its timer.
    EXPECT_TRUE(serializer.InvokeSync(&command, false));
    EXPECT_EQ(command.runs, 1);
    EXPECT_TRUE(serializer.IsInvokerThread());

    CThreadInvokerSerializer withoutTarget(nullptr, &timers, 50);
    std::atomic<int> destroyed {0};
    // Ownership passes even when the call fails: without a target the command is deleted, so a
    // caller must not touch it after false.
    EXPECT_FALSE(withoutTarget.InvokeSync(new CFunctionCommand({}, &destroyed), true));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(withoutTarget.IsInvokerThread());
}

TEST(CMutexThreadInvoker, RunsEveryCommandAtOnceOnTheCallingThread)
{
    CMutexThreadInvoker invoker;
    std::atomic<int> destroyed {0};
    CFunctionCommand inner;
    // The inner call arrives while the outer one is still in progress, so a lock its own thread
    // could not take twice would deadlock here.
    auto* outer = new CFunctionCommand([&] { invoker.InvokeSync(&inner, false); }, &destroyed);
    EXPECT_TRUE(invoker.InvokeAsync(outer, true)) << "re-entrant: a command may call it again";
    EXPECT_EQ(inner.runs, 1) << "an asynchronous call has run when it returns";
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(invoker.IsInvokerThread());
    EXPECT_EQ(CMutexThreadInvoker::GetThreadInvoker(nullptr), nullptr);
    EXPECT_EQ(CMutexThreadInvoker::GetThreadInvoker(&invoker), &invoker);
}
