/*
 * Checks two kinds of event that threads wait on: one whose state is taken by the wait it
 * releases, and one that stays set until it is reset. A wait of 0 only polls, a positive one is
 * bounded in milliseconds and -1 waits without limit. The later tests use real threads to check
 * release of several waiters, the ordering of memory between two threads, and destruction of an
 * event right after its wait.
 */
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CWaitableEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using Zorvik::System::CEvent;
using Zorvik::System::CWaitableEvent;

TEST(CWaitableEvent, StateIsAFlagAndEachWaitTakesIt)
{
    CWaitableEvent event(false);
    EXPECT_FALSE(event.Wait(0)) << "a new event is not set";
    event.Signal();
    event.Signal();
    EXPECT_TRUE(event.Wait(0)) << "two signals release one wait";
    EXPECT_FALSE(event.Wait(0)) << "the first wait took the state";
    EXPECT_FALSE(event.Wait(5)) << "a bounded wait times out";

    CWaitableEvent initiallySet(true);
    EXPECT_TRUE(initiallySet.Wait(-1));
    EXPECT_FALSE(initiallySet.Wait(0));
}

TEST(CEvent, StaysSetForEveryWaitUntilReset)
{
    CEvent event(false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(10));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Wait(5));
}

TEST(CEvent, BoundedWaitLastsAtLeastItsTimeOut)
{
    CEvent event(false);
    // Taken before the wait begins, on a clock that is never set back, so the difference cannot
    // come out shorter than the wait itself.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(20));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(CEvent, SetReleasesEveryWaitingThread)
{
    CEvent event(false);
    std::vector<std::thread> waiters;
    std::atomic<int> released {0};
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            if (event.Wait(-1))
                ++released;
        });
    // Some threads may not have reached their wait yet. They are released as well, since the state
    // stays set.
    event.Set();
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released, 4);
}

// Two threads hand a plain counter back and forth; each signal must publish the writes before it.
TEST(CWaitableEvent, HandOverOrdersTheWritesOfBothThreads)
{
    CWaitableEvent ping(false);
    CWaitableEvent pong(false);
    // Deliberately neither atomic nor locked: the two events alone make the threads take turns.
    // Each round adds one on either side, so 20000 rounds must give 40000, and a write not handed
    // over would lose a count.
    int counter = 0;
    constexpr int rounds = 20000;
    std::thread partner([&] {
        for (int i = 0; i < rounds; ++i) {
            ping.Wait(-1);
            ++counter;
            pong.Signal();
        }
    });
    for (int i = 0; i < rounds; ++i) {
        ++counter;
        ping.Signal();
        pong.Wait(-1);
    }
    partner.join();
    EXPECT_EQ(counter, 2 * rounds);
}

// A waiter may destroy the event as soon as its wait returns, while the setter is still inside
// Set or Signal (a synchronous caller's event lives on its stack).
TEST(CEvent, WaiterMayDestroyTheEventAsSoonAsItIsSet)
{
    // Repeated because the setter is still inside its call only in some of the runs.
    for (int i = 0; i < 200; ++i) {
        auto manual = std::make_unique<CEvent>(false);
        auto automatic = std::make_unique<CWaitableEvent>(false);
        // Captures the bare pointers: the main thread resets the unique_ptr objects while this
        // thread runs, so it must not read those.
        std::thread setter([m = manual.get(), a = automatic.get()] {
            m->Set();
            a->Signal();
        });
        EXPECT_TRUE(manual->Wait(-1));
        manual.reset();
        EXPECT_TRUE(automatic->Wait(-1));
        automatic.reset();
        setter.join();
    }
}
