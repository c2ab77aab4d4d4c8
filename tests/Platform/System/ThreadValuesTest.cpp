// Per-thread values without thread-local storage: each thread sees its own, a thread that set
// none sees the default, setting the default gives the slot back, and a thread finding every
// slot of its window taken keeps the default and is told so.
#include "Platform/System/TThreadValues.h"
#include "Platform/System/Threads.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <thread>
#include <vector>

namespace {

using Platform::DWORD;

TEST(ThreadValues, EachThreadSeesItsOwnValueAndTheDefaultGivesTheSlotBack)
{
    Platform::TThreadValues<int, 4> values(-1);
    constexpr int kThreads = 4;
    std::barrier allSet(kThreads);
    std::vector<int> seen(kThreads, 0);
    std::vector<int> seenAfterDefault(kThreads, 0);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index)
        threads.emplace_back([&, index] {
            EXPECT_EQ(-1, values.Get());
            EXPECT_TRUE(values.Set(index * 10));
            allSet.arrive_and_wait();
            seen[index] = values.Get();
            allSet.arrive_and_wait();
            EXPECT_TRUE(values.Set(-1));
            seenAfterDefault[index] = values.Get();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int index = 0; index < kThreads; ++index) {
        EXPECT_EQ(index * 10, seen[index]);
        EXPECT_EQ(-1, seenAfterDefault[index]);
    }
    // Every slot given back: a fifth thread finds one.
    std::thread([&values] {
        EXPECT_TRUE(values.Set(5));
        EXPECT_EQ(5, values.Get());
        values.Set(-1);
    }).join();
}

TEST(ThreadValues, AThreadFindingEverySlotTakenKeepsTheDefault)
{
    Platform::TThreadValues<int, 2> values(0);
    std::barrier held(3);
    std::vector<std::thread> holders;
    for (int index = 1; index <= 2; ++index)
        holders.emplace_back([&, index] {
            EXPECT_TRUE(values.Set(index));
            held.arrive_and_wait();
            held.arrive_and_wait();
            values.Set(0);
        });
    held.arrive_and_wait();
    EXPECT_FALSE(values.Set(7));
    EXPECT_EQ(0, values.Get());
    held.arrive_and_wait();
    for (std::thread& thread : holders)
        thread.join();
}

// The values of ended threads are taken once each, a running thread's stays until every value is
// taken, and a taken slot serves the next thread.
TEST(ThreadValues, TheValuesOfEndedThreadsAreTakenOnceAndTheRestAtTheEnd)
{
    Platform::TThreadValues<int, 8> values(0);
    std::thread([&values] { values.Set(1); }).join();
    std::thread([&values] { values.Set(2); }).join();
    EXPECT_TRUE(values.Set(3));
    std::vector<int> taken;
    values.TakeValuesOfEndedThreads([&taken](int value) { taken.push_back(value); });
    values.TakeValuesOfEndedThreads([&taken](int value) { taken.push_back(value); });
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ((std::vector<int>{1, 2}), taken);
    EXPECT_EQ(3, values.Get());
    values.TakeAllValues([&taken](int value) { taken.push_back(value); });
    EXPECT_EQ((std::vector<int>{1, 2, 3}), taken);
    EXPECT_EQ(0, values.Get());
}

TEST(ThreadValues, TheThreadIdentifierIsTheKernelsAndTellsWhetherTheThreadRuns)
{
    const DWORD main = Platform::GetCurrentThreadId();
    EXPECT_EQ(static_cast<DWORD>(::gettid()), main);
    DWORD other = 0;
    std::thread([&other] { other = Platform::GetCurrentThreadId(); }).join();
    EXPECT_NE(main, other);
    EXPECT_TRUE(Platform::IsThreadRunning(main));
    EXPECT_FALSE(Platform::IsThreadRunning(other));
}

} // namespace
