/*
 * Checks an adapter that turns requests, made by calling its Execute, into runs of a command on
 * the next timer tick. The fixture joins a headless clock, a timer provider and a command that
 * counts its runs; a test makes requests, moves the clock with Advance and compares the count.
 * Time passes for the timers only through Advance, so the expected counts do not hang on the speed
 * of the machine.
 */
#include "Zorvik/System/CTimerCommandAdapter.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "System/ThreadTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using Platform::Headless::CHeadlessDriver;
using Zorvik::System::CTimerCommandAdapter;

namespace {

// Counts its runs and does what the test asks on each.
struct CCountingCommand : Zorvik::Core::ICommand {
    bool Execute() override
    {
        ++runs;
        if (onRun)
            onRun();
        return true;
    }
    int runs = 0;
    std::function<void()> onRun;
};

struct CTimerCommandAdapterTest : ::testing::Test {
    // Moves the headless clock one step at a time and lets the due timers run.
    void Advance(int milliseconds, int step = 10)
    {
        // Small steps let a short timer come due several times: 50 ms at the default step is five
        // moves of 10 ms, each followed by a pump. A span that is no multiple of the step is
        // overshot, 25 ms becoming 30.
        for (int elapsed = 0; elapsed < milliseconds; elapsed += step) {
            driver.AdvanceClock(step);
            driver.PumpUntilIdle();
        }
    }

    // Declared first and so destroyed last, after the timers and the command.
    CHeadlessDriver driver;
    ZorvikTest::CThreadTimerProvider timers;
    CCountingCommand command;
};

TEST_F(CTimerCommandAdapterTest, ManyRequestsBetweenTwoTicksRunTheCommandOnce)
{
    CTimerCommandAdapter adapter(&timers, &command, 0);
    Advance(100);
    EXPECT_EQ(command.runs, 0) << "no request, no run";

    for (int i = 0; i < 10; ++i)
        adapter.Execute();
    EXPECT_EQ(command.runs, 0) << "requests only mark the next tick";
    Advance(50);
    EXPECT_EQ(command.runs, 1);
    Advance(200);
    EXPECT_EQ(command.runs, 1);
}

TEST_F(CTimerCommandAdapterTest, ARequestFromInsideTheCommandWaitsForTheNextTick)
{
    CTimerCommandAdapter adapter(&timers, &command, 0);
    command.onRun = [&] {
        // Asks again on the first run only; a request on every run would keep the command running
        // at every tick.
        if (command.runs == 1)
            adapter.Execute();
    };
    adapter.Execute();
    Advance(50);
    EXPECT_EQ(command.runs, 1);
    Advance(50);
    EXPECT_EQ(command.runs, 2);
}

TEST_F(CTimerCommandAdapterTest, RequestsFromAnotherThreadAreServedByTheTicks)
{
    CTimerCommandAdapter adapter(&timers, &command, 0);
    // The requests go on while the timer's thread ticks and runs the command.
    std::atomic<bool> stop{false};
    std::thread requester([&] {
        while (!stop)
            adapter.Execute();
    });
    while (command.runs < 3)
        Advance(50);
    stop = true;
    requester.join();
    // The requester has ended, so at most one mark is left over. This serves it, and the count
    // read next must then stay still.
    Advance(50);
    const int runs = command.runs;
    Advance(200);
    EXPECT_EQ(command.runs, runs) << "the last request was served by one run";
}

TEST_F(CTimerCommandAdapterTest, ANewPeriodBoundsTheWaitAfterARequest)
{
    CTimerCommandAdapter adapter(&timers, &command, 0);
    adapter.SetRefreshTime(200);
    EXPECT_EQ(adapter.GetRefreshTime(), 200);
    EXPECT_EQ(timers.GetTimerCount(), 1u) << "the old tick was replaced";

    Advance(30);
    adapter.Execute();
    // 30 + 160 = 190 ms since the period was set, which is 10 ms short of the tick; the next 10 ms
    // reach it. The request came at 30 ms and so waits 170 ms.
    Advance(160);
    EXPECT_EQ(command.runs, 0) << "the 200 ms tick is not due yet";
    Advance(10);
    EXPECT_EQ(command.runs, 1) << "at most 200 ms after the request";
}

TEST_F(CTimerCommandAdapterTest, DestructionStopsTheTickAndReleasesAnOwnedCommand)
{
    struct CNoticingCommand : Zorvik::Core::ICommand {
        explicit CNoticingCommand(bool& destroyed) : destroyed(destroyed) {}
        ~CNoticingCommand() override { destroyed = true; }
        bool Execute() override { return true; }
        bool& destroyed;
    };
    bool destroyed = false;
    {
        // With 1 as the last argument the adapter deletes the command; the other tests pass 0
        // because their command is a member of the fixture.
        CTimerCommandAdapter adapter(&timers, new CNoticingCommand(destroyed), 1);
        adapter.Execute();
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(timers.GetTimerCount(), 0u);
    // Goes past the time of a tick that was requested but never came, so a registration left
    // behind would call into the destroyed adapter here.
    Advance(100);
}

} // namespace
