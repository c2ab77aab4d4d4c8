#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/CThread.h"
#include "Zorvik/System/CTimerFlag.h"

#include "System/TestClock.h"
#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using Zorvik::System::CEvent;
using Zorvik::System::CMessageLoop;
using Zorvik::System::CThread;
using Zorvik::System::CTimerFlag;
using ZorvikTest::CFunctionCommand;
using ZorvikTest::CManualCounter;

namespace {

// ms: a bound on events that do come, only reached when something hangs; generous, as a loaded
// machine under the thread sanitizer may take seconds to let a thread run.
constexpr std::int32_t Patience = 60000;

// Makes sure the loop has looked at its timers since the clock last moved and has run what was
// due then: a probe timer without period is due at every scheduling pass, and its second run
// comes after the work pass that ran everything the first of those passes found due.
void Settle(CMessageLoop& loop)
{
    CEvent secondPass(false);
    std::atomic<int> runs {0};
    CFunctionCommand probe([&] {
        if (++runs == 2)
            secondPass.Set();
    });
    loop.AddTimer(0, &probe);
    ASSERT_TRUE(secondPass.Wait(Patience));
    loop.RemoveTimer(&probe, false);
}

} // namespace

TEST(CMessageLoop, RunsCommandsOnItsThreadInOrder)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::vector<std::string> order;
    std::atomic<int> destroyed {0};
    bool onLoop = false;
    std::uint32_t caller = CThread::GetCallerThreadId();
    loop.InvokeAsync(new CFunctionCommand([&] { order.push_back("async"); }, &destroyed), true);
    CFunctionCommand sync([&] {
        order.push_back("sync");
        onLoop = loop.IsInvokerThread() && CThread::GetCallerThreadId() != caller;
    });
    EXPECT_TRUE(loop.InvokeSync(&sync, false));
    EXPECT_EQ(order, (std::vector<std::string> {"async", "sync"}));
    EXPECT_TRUE(onLoop);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(loop.IsInvokerThread());
}

TEST(CMessageLoop, SynchronousCallFromItsOwnCommandRunsAtOnce)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::vector<std::string> order;
    CFunctionCommand inner([&] { order.push_back("inner"); });
    CFunctionCommand outer([&] {
        order.push_back("outer begins");
        loop.InvokeSync(&inner, false);
        order.push_back("outer ends");
    });
    EXPECT_TRUE(loop.InvokeSync(&outer, false));
    EXPECT_EQ(order, (std::vector<std::string> {"outer begins", "inner", "outer ends"}));
}

TEST(CMessageLoop, StoppingFromItsOwnThreadDoesNotWait)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CEvent stopped(false);
    loop.InvokeAsync(new CFunctionCommand([&] {
                         loop.Stop();
                         stopped.Set();
                     }),
                     true);
    EXPECT_TRUE(stopped.Wait(Patience));
    // Started again, it runs commands again.
    ASSERT_TRUE(loop.Start());
    CFunctionCommand command;
    EXPECT_TRUE(loop.InvokeSync(&command, false));
    EXPECT_EQ(command.runs, 1);
}

// A synchronous call that nobody will serve answers false instead of blocking for ever.
TEST(CMessageLoop, SynchronousCallOnAStoppedLoopAnswersFalse)
{
    std::atomic<int> destroyed {0};
    {
        CMessageLoop loop;
        auto* owned = new CFunctionCommand({}, &destroyed);
        EXPECT_FALSE(loop.InvokeSync(owned, true)) << "never started";
        EXPECT_EQ(destroyed, 1) << "an owned command is destroyed, not run";

        ASSERT_TRUE(loop.Start());
        loop.Stop();
        CFunctionCommand kept;
        EXPECT_FALSE(loop.InvokeSync(&kept, false)) << "stopped";
        EXPECT_EQ(kept.runs, 0);

        // Asynchronous commands wait for the next start; the destructor drops them unrun.
        auto* queued = new CFunctionCommand({}, &destroyed);
        EXPECT_TRUE(loop.InvokeAsync(queued, true));
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(CMessageLoop, StopReleasesCallersStillWaiting)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CEvent blocking(false);
    CEvent callerReady(false);
    CFunctionCommand late;
    std::atomic<int> result {-1};
    std::thread caller;
    CFunctionCommand first([&] {
        blocking.Set();
        callerReady.Wait(Patience);
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield(); // let the caller queue its call behind this command
        loop.Stop();
    });
    loop.InvokeAsync(&first, false);
    blocking.Wait(Patience);
    caller = std::thread([&] {
        callerReady.Set();
        result = loop.InvokeSync(&late, false) ? 1 : 0;
    });
    caller.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(late.runs, 0);
}

namespace {

// Whether the condition came true within the patience, looked at again and again.
bool PollUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Patience);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Whether the thread of that id is asleep: its state in /proc.
bool IsAsleep(long threadId)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

} // namespace

TEST(CMessageLoop, DestructionReleasesCallersStillWaiting)
{
    auto loop = std::make_unique<CMessageLoop>();
    ASSERT_TRUE(loop->Start());
    CEvent inCommand(false);
    CEvent release(false);
    CFunctionCommand blocker([&] {
        inCommand.Set();
        release.Wait(Patience);
    });
    loop->InvokeAsync(&blocker, false);
    inCommand.Wait(Patience);
    CFunctionCommand pending;
    std::atomic<int> result {-1};
    std::atomic<long> callerId {0};
    std::thread caller([&, raw = loop.get()] {
        callerId = ::syscall(SYS_gettid);
        result = raw->InvokeSync(&pending, false) ? 1 : 0;
    });
    // The caller asleep in its call, its command queued behind the one running: destroyed only
    // then, the loop is never called once gone.
    EXPECT_TRUE(PollUntil([&] { return callerId != 0 && IsAsleep(callerId); }));
    std::thread destroyer([&] { loop.reset(); });
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield(); // let the destructor begin while the command still runs
    release.Set();
    destroyer.join();
    caller.join(); // a caller left waiting would hang here
    EXPECT_EQ(blocker.runs, 1);
    EXPECT_EQ(pending.runs, result) << "the caller learns whether its command ran";
}

TEST(CMessageLoop, TimerRunsOncePerElapsedPeriodMeasuredFromItsStart)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    CEvent ticked(false);
    CFunctionCommand timer([&] { ticked.Set(); });
    loop.AddTimer(50, &timer);

    clock.Advance(49);
    Settle(loop);
    EXPECT_EQ(timer.runs, 0);
    clock.Advance(1);
    Settle(loop);
    EXPECT_TRUE(ticked.Wait(Patience));
    EXPECT_EQ(timer.runs, 1);

    clock.Advance(500); // ten periods late
    Settle(loop);
    EXPECT_EQ(timer.runs, 2) << "missed ticks are not caught up";

    loop.AddTimer(200, &timer); // re-adding changes the period and restarts it
    clock.Advance(150);
    Settle(loop);
    EXPECT_EQ(timer.runs, 2);
    clock.Advance(50);
    Settle(loop);
    EXPECT_EQ(timer.runs, 3);
    loop.RemoveTimer(&timer, false);
    clock.Advance(1000);
    Settle(loop);
    EXPECT_EQ(timer.runs, 3);
}

// A flagged timer is left out while its flag is lowered, however long: the loop sleeps. A raise
// from another thread wakes the loop, which runs the timer at once, and then no sooner than a
// period after that run. Removed, the timer never runs again, whoever raises its flag.
TEST(CMessageLoop, AFlaggedTimerRunsOnlyOnceRaisedAndAtMostOncePerPeriod)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    CTimerFlag flag;
    CEvent ran(false);
    CFunctionCommand timer([&] {
        flag.Take();
        ran.Set();
    });
    loop.AddFlaggedTimer(100, &timer, flag);
    clock.Advance(1000);
    Settle(loop);
    EXPECT_EQ(timer.runs, 0) << "lowered, it is never due";

    std::thread([&] { flag.Raise(); }).join();
    EXPECT_TRUE(ran.Wait(Patience)) << "the raise woke the sleeping loop, the clock standing still";
    EXPECT_EQ(timer.runs, 1);
    flag.Raise();
    clock.Advance(99);
    Settle(loop);
    EXPECT_EQ(timer.runs, 1) << "raised again at once, it waits for its period";
    clock.Advance(1);
    Settle(loop);
    EXPECT_EQ(timer.runs, 2);

    loop.RemoveTimer(&timer, false);
    flag.Raise();
    clock.Advance(1000);
    Settle(loop);
    EXPECT_EQ(timer.runs, 2);
}

// Timers whose periods are multiples of one another share the loop's wake-ups: one added later
// and one held up by a late pass fall in step with the other; a timer of another period keeps
// its own phase.
TEST(CMessageLoop, TimersOfCommensuratePeriodsKeepInStep)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    CFunctionCommand fifty;
    CFunctionCommand hundred;
    CFunctionCommand seventy;
    loop.AddTimer(50, &fifty); // ticks at 50, 100, 150 ...
    clock.Advance(20);
    loop.AddTimer(100, &hundred); // on the tick of the fifty nearest 120: 100
    loop.AddTimer(70, &seventy); // its own: 90
    struct {
        int at;
        int fifty;
        int hundred;
        int seventy;
    } const rows[] = {{50, 1, 0, 0}, {89, 1, 0, 0}, {90, 1, 0, 1}, {99, 1, 0, 1}, {100, 2, 1, 1},
                      // a pass late by 7: the fifty's next period ends with the hundred's tick
                      {157, 3, 1, 1}, {199, 3, 1, 2}, {200, 4, 2, 2}};
    int now = 20;
    for (const auto& row : rows) {
        clock.Advance(row.at - now);
        now = row.at;
        Settle(loop);
        EXPECT_EQ(fifty.runs, row.fifty) << "at " << row.at;
        EXPECT_EQ(hundred.runs, row.hundred) << "at " << row.at;
        EXPECT_EQ(seventy.runs, row.seventy) << "at " << row.at;
    }
    loop.RemoveTimer(&fifty, false);
    loop.RemoveTimer(&hundred, false);
    loop.RemoveTimer(&seventy, false);
}

TEST(CMessageLoop, TimersAddedWhileStoppedRunAfterTheNextStart)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    CFunctionCommand timer;
    ASSERT_TRUE(loop.Start());
    loop.AddTimer(10, &timer);
    loop.Stop();
    clock.Advance(10);
    ASSERT_TRUE(loop.Start());
    Settle(loop);
    EXPECT_EQ(timer.runs, 1);
    loop.RemoveTimer(&timer, false);
}

TEST(CMessageLoop, TimerWithoutPeriodIsDueAtEveryPass)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CEvent thrice(false);
    std::atomic<int> runs {0};
    CFunctionCommand timer([&] {
        if (++runs == 3)
            thrice.Set();
    });
    loop.AddTimer(0, &timer);
    EXPECT_TRUE(thrice.Wait(Patience));
    loop.RemoveTimer(&timer, false);
}

// The loop still holds the timer's record when the command returns: removing (and destroying)
// the timer from inside its own command must not free it under the loop.
TEST(CMessageLoop, TimerMayRemoveAndDestroyItselfFromItsCommand)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    std::atomic<int> destroyed {0};
    CFunctionCommand* timer = nullptr;
    timer = new CFunctionCommand([&] { loop.RemoveTimer(timer, true); }, &destroyed);
    loop.AddTimer(20, timer);
    clock.Advance(20);
    Settle(loop);
    EXPECT_EQ(destroyed, 1);
    clock.Advance(100);
    Settle(loop);
}

// A removal from another thread waits for the running command; meanwhile that command may still
// add timers (the removal does not hold the timers lock while it waits). Afterwards the timer
// never runs again.
TEST(CMessageLoop, RemovalWaitsForTheRunningCommandWithoutBlockingIt)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    CEvent running(false);
    CEvent release(false);
    CFunctionCommand other;
    CFunctionCommand timer([&] {
        running.Set();
        release.Wait(Patience);
        loop.AddTimer(1000, &other);
    });
    loop.AddTimer(30, &timer);
    clock.Advance(30);
    loop.InvokeAsync(new CFunctionCommand(), true); // wake the loop to notice the clock
    ASSERT_TRUE(running.Wait(Patience));

    std::atomic<bool> removed {false};
    std::thread remover([&] {
        loop.RemoveTimer(&timer, false);
        removed = true;
    });
    for (int i = 0; i < 1000 && !removed; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(removed) << "the removal waits for the running command";
    release.Set();
    remover.join();
    EXPECT_EQ(timer.runs, 1);
    clock.Advance(100);
    Settle(loop);
    EXPECT_EQ(timer.runs, 1);
    loop.RemoveTimer(&other, false);
}

// An owner that lets the loop go without waiting for its thread: the end waits only for the
// command running now, and nothing queued afterwards runs; the thread then leaves on its own.
TEST(CMessageLoop, AnEndRequestedWaitsOnlyForTheRunningCommandAndRunsNothingMore)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CEvent running(false);
    CEvent release(false);
    CFunctionCommand blocking([&] {
        running.Set();
        release.Wait(Patience);
    });
    loop.InvokeAsync(&blocking, false);
    ASSERT_TRUE(running.Wait(Patience));

    std::atomic<bool> ended {false};
    std::thread ender([&] {
        loop.RequestEnd();
        ended = true;
    });
    for (int i = 0; i < 1000 && !ended; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(ended) << "the end waits for the running command";
    release.Set();
    ender.join();
    CFunctionCommand later;
    loop.InvokeAsync(&later, false);
    EXPECT_FALSE(loop.InvokeSync(&later, false));
    EXPECT_TRUE(loop.AwaitEnd(std::chrono::milliseconds(Patience)));
    EXPECT_EQ(blocking.runs, 1);
    EXPECT_EQ(later.runs, 0);
}

// A timer that a caller of RunDueTimers runs may end the loop: it holds the pass the end would
// wait for, so the end returns at once, and the loop runs nothing more.
TEST(CMessageLoop, ATimerRunByAPacingCallerEndsTheLoopWithoutWaitingForItself)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    CFunctionCommand ender([&] { loop.RequestEnd(); });
    loop.AddTimer(50, &ender);
    clock.Advance(50);
    // The loop's thread may be in a pass of its own: the caller then runs nothing yet.
    while (!loop.RunDueTimers() && ender.runs == 0)
        std::this_thread::yield();
    EXPECT_EQ(ender.runs, 1);
    clock.Advance(50);
    EXPECT_FALSE(loop.RunDueTimers());
    EXPECT_EQ(ender.runs, 1);
    loop.RemoveTimer(&ender, false);
}

TEST(CMessageLoop, EmbeddedSerializerRunsItsTimersOnTheLoop)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    bool onLoop = false;
    CFunctionCommand timer([&] { onLoop = loop.IsInvokerThread(); });
    loop.GetTimerSerializer().AddTimer(45, &timer);
    EXPECT_EQ(loop.GetTimerSerializer().GetBasePeriod(), 50);
    clock.Advance(50);
    Settle(loop);
    EXPECT_EQ(timer.runs, 1);
    EXPECT_TRUE(onLoop);
    loop.GetTimerSerializer().RemoveTimer(&timer, false);
}

// A command that stops the loop and starts it again keeps the loop on its one thread: no second
// loop thread ever runs commands beside the first, and the destructor has one thread to wait for.
TEST(CMessageLoop, StopThenStartFromItsOwnCommandKeepsOneThread)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> restarted {false};
    std::atomic<std::uint32_t> loopThread {0};
    CFunctionCommand restart([&] {
        loop.Stop();
        restarted = loop.Start();
        loopThread = CThread::GetCallerThreadId();
    });
    ASSERT_TRUE(loop.InvokeSync(&restart, false));
    EXPECT_TRUE(restarted);

    constexpr int probes = 300;
    std::mutex mutex;
    std::set<std::uint32_t> threads;
    std::atomic<int> inside {0};
    std::atomic<bool> overlapped {false};
    CEvent allRan(false);
    CFunctionCommand probe([&] {
        if (++inside > 1)
            overlapped = true;
        {
            std::lock_guard<std::mutex> guard(mutex);
            threads.insert(CThread::GetCallerThreadId());
        }
        --inside;
    });
    CFunctionCommand last([&] { allRan.Set(); });
    for (int i = 0; i < probes; ++i)
        loop.InvokeAsync(&probe, false);
    loop.InvokeAsync(&last, false);
    ASSERT_TRUE(allRan.Wait(Patience));
    EXPECT_EQ(probe.runs, probes);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(threads, std::set<std::uint32_t> {loopThread.load()});
}

// A long load on the loop's thread keeps it past its timers' periods, and timers already found
// due wait in the due list: clearing the pending marks drops both kinds of tick, and every
// timer's next tick is a whole period after the clear.
TEST(CMessageLoop, ClearingPendingTimersDropsDueTicksAndRestartsEveryPeriod)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    // Both fall due in one pass; whichever runs first clears the other's pending tick.
    CFunctionCommand first([&] { loop.ClearPendingTimers(); });
    CFunctionCommand second([&] { loop.ClearPendingTimers(); });
    loop.AddTimer(10, &first);
    loop.AddTimer(10, &second);

    CFunctionCommand load([&] {
        clock.Advance(100);
        loop.ClearPendingTimers();
    });
    ASSERT_TRUE(loop.InvokeSync(&load, false));
    Settle(loop);
    EXPECT_EQ(first.runs + second.runs, 0) << "periods elapsed during the load";

    clock.Advance(10);
    Settle(loop);
    EXPECT_EQ(first.runs + second.runs, 1) << "the tick found due beside the first one ran";
    clock.Advance(9);
    Settle(loop);
    EXPECT_EQ(first.runs + second.runs, 1);
    clock.Advance(1);
    Settle(loop);
    EXPECT_EQ(first.runs + second.runs, 2);
    loop.RemoveTimer(&first, false);
    loop.RemoveTimer(&second, false);
}

// A host calling every 40 ms runs a 50 ms timer on its own thread, twenty times a second as the
// loop would; the loop's thread leaves the timer alone meanwhile.
TEST(CMessageLoop, ACallerPacingTheTimersRunsThemAtTheirRate)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    const std::uint32_t caller = CThread::GetCallerThreadId();
    std::atomic<int> elsewhere {0};
    CFunctionCommand timer([&] {
        if (CThread::GetCallerThreadId() != caller)
            ++elsewhere;
    });
    loop.AddTimer(50, &timer);
    ASSERT_TRUE(loop.RunDueTimers());
    for (int call = 0; call < 25; ++call) {
        clock.Advance(40);
        ASSERT_TRUE(loop.RunDueTimers());
    }
    EXPECT_EQ(timer.runs, 20);
    EXPECT_EQ(elsewhere, 0);
    loop.RemoveTimer(&timer, false);
}

// Left, or silent for longer than the grace, the caller no longer holds the timers: the loop's
// thread runs them again.
TEST(CMessageLoop, TheLoopTakesItsTimersBackFromACallerThatLeavesOrFallsSilent)
{
    for (const bool leaves : {true, false}) {
        CManualCounter clock;
        CMessageLoop loop(&clock);
        ASSERT_TRUE(loop.Start());
        CEvent ranOnLoop(false);
        CFunctionCommand timer([&] {
            if (loop.IsInvokerThread())
                ranOnLoop.Set();
        });
        loop.AddTimer(50, &timer);
        ASSERT_TRUE(loop.RunDueTimers());
        if (leaves) {
            clock.Advance(60);
            loop.LeaveTimersToLoop();
        } else {
            clock.Advance(CMessageLoop::PacedGraceMilliseconds + 1);
            Settle(loop);
        }
        EXPECT_TRUE(ranOnLoop.Wait(Patience)) << (leaves ? "left" : "silent");
        loop.RemoveTimer(&timer, false);
    }
}

// Timers never run beside a command of the loop's thread; one run by the caller may remove
// itself and other timers without waiting for itself.
TEST(CMessageLoop, TimersRunByACallerStayAloneAndMayRemoveTimers)
{
    CManualCounter clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    CEvent started(false);
    CEvent release(false);
    loop.InvokeAsync(new CFunctionCommand([&] {
                         started.Set();
                         release.Wait(Patience);
                     }),
                     true);
    ASSERT_TRUE(started.Wait(Patience));
    EXPECT_FALSE(loop.RunDueTimers());
    release.Set();

    std::atomic<int> destroyed {0};
    auto* other = new CFunctionCommand({}, &destroyed);
    CFunctionCommand* self = nullptr;
    self = new CFunctionCommand(
        [&] {
            loop.RemoveTimer(other, true);
            loop.RemoveTimer(self, true);
        },
        &destroyed);
    // The caller's pass waits while the loop's thread has the pass: the command above, then a
    // pass of its own after a wake (a timer added, or its look again a moment after a caller's).
    const auto runCallersPass = [&] { return PollUntil([&] { return loop.RunDueTimers(); }); };
    loop.AddTimer(50, self);
    loop.AddTimer(100, other);
    ASSERT_TRUE(runCallersPass());
    clock.Advance(50);
    ASSERT_TRUE(runCallersPass());
    EXPECT_EQ(destroyed, 2);

    // Nor does one that stops the loop wait for the loop's thread, which waits for it.
    CFunctionCommand stopper([&] { loop.Stop(); });
    loop.AddTimer(50, &stopper);
    clock.Advance(50);
    ASSERT_TRUE(runCallersPass());
    EXPECT_EQ(stopper.runs, 1);
    loop.RemoveTimer(&stopper, false);
}
