// Per-thread values without thread-local storage: each thread sees its own, a thread that set
// none sees the default, setting the default gives the slot back, and a thread finding every
// slot of its window taken keeps the default and is told so. The values of ended threads are
// taken once; a thread given an ended thread's identifier while its slot is emptied never holds
// two slots.
#include "Platform/System/TThreadValues.h"
#include "Platform/System/Threads.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Platform::DWORD;

// Whether the kernel counts the thread as ended within a generous bound: it wakes a joiner
// before it has removed the ended task, so a look right after the join may still find it.
bool AwaitEnded(DWORD thread)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Platform::IsThreadRunning(thread)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Identifiers a test hands out on one thread, with the threads that run; a look at whether one
// runs may first let a new thread come in.
struct CTestThreadIds {
    static inline std::uint32_t current = 0;
    static inline std::vector<bool> running = std::vector<bool>(8, false);
    static inline std::function<void()> beforeLook;
    static inline int looks = 0;
    static inline int lookToComeBefore = 0;

    static std::uint32_t GetCurrentThreadId() { return current; }
    static bool IsThreadRunning(std::uint32_t id)
    {
        if (++looks == lookToComeBefore && beforeLook)
            beforeLook();
        return running[id];
    }
    static void Reset()
    {
        current = 0;
        running.assign(8, false);
        beforeLook = nullptr;
        looks = 0;
        lookToComeBefore = 0;
    }
};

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
    for (int value : {1, 2}) {
        DWORD ended = 0;
        std::thread([&values, &ended, value] {
            ended = Platform::GetCurrentThreadId();
            values.Set(value);
        }).join();
        ASSERT_TRUE(AwaitEnded(ended));
    }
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
    EXPECT_TRUE(AwaitEnded(other));
}

// The kernel gives an ended thread's identifier to a new thread. The sweep looks twice at an
// owner that ended: a new thread with the identifier coming in before the second look claims
// no slot while the ended one's is emptied, so it never holds two, and once it gives its slot
// back nothing of either is left; coming in later, it finds nothing of the ended one's.
TEST(ThreadValues, AThreadGivenAnEndedThreadsIdentifierNeverHoldsTwoSlots)
{
    struct SCase {
        const char* what;
        int lookToComeBefore; // 0: the new thread comes after the sweep
        std::vector<int> taken;
    };
    const SCase cases[] = {
        {"coming in before the second look", 2, {}},
        {"coming in after the sweep", 0, {1}},
    };
    for (const SCase& test : cases) {
        CTestThreadIds::Reset();
        Platform::TThreadValues<int, 8, CTestThreadIds> values(0);
        CTestThreadIds::current = 5;
        CTestThreadIds::running[5] = true;
        ASSERT_TRUE(values.Set(1)) << test.what;
        CTestThreadIds::running[5] = false;
        bool setDuringSweep = false;
        CTestThreadIds::lookToComeBefore = test.lookToComeBefore;
        CTestThreadIds::beforeLook = [&] {
            CTestThreadIds::running[5] = true;
            setDuringSweep = values.Set(2);
        };
        std::vector<int> taken;
        values.TakeValuesOfEndedThreads([&taken](int value) { taken.push_back(value); });
        EXPECT_EQ(test.taken, taken) << test.what;
        EXPECT_FALSE(setDuringSweep) << test.what;
        if (test.lookToComeBefore == 0) {
            CTestThreadIds::running[5] = true;
            EXPECT_EQ(0, values.Get()) << test.what;
            EXPECT_TRUE(values.Set(2)) << test.what;
            EXPECT_EQ(2, values.Get()) << test.what;
        }
        EXPECT_TRUE(values.Set(0)) << test.what;
        EXPECT_EQ(0, values.Get()) << test.what << ": a second slot is left";
        values.TakeAllValues([&test](int value) { ADD_FAILURE() << test.what << ": left " << value; });
    }
    CTestThreadIds::Reset();
}

} // namespace
