/*
 * Checks the priority scale in two ways: as a plain lookup from each step to a policy and nice
 * value, and by asking the kernel to raise a live thread. The second check uses a worker thread,
 * so the test runner's own scheduling is not touched, and it is skipped where resource limits
 * would let the raise succeed.
 */
#include "Platform/System/ThreadPriority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using Platform::ThreadScheduling;
using Policy = Platform::ThreadScheduling::Policy;

// The mapping of the scale.
TEST(ThreadPriority, EachStepOfTheScaleHasItsLinuxScheduling)
{
    struct Case {
        int priority;
        Policy policy;
        int nice;
        const char* shows;
    };
    const Case cases[] = {
        {Platform::THREAD_PRIORITY_IDLE, Policy::Idle, 19, "idle runs only when nothing else does"},
        {Platform::THREAD_PRIORITY_LOWEST, Policy::Normal, 10, "lowest"},
        {Platform::THREAD_PRIORITY_BELOW_NORMAL, Policy::Normal, 5, "below normal"},
        {Platform::THREAD_PRIORITY_NORMAL, Policy::Normal, 0, "normal is the default nice level"},
        {Platform::THREAD_PRIORITY_ABOVE_NORMAL, Policy::Normal, -5, "above normal"},
        {Platform::THREAD_PRIORITY_HIGHEST, Policy::Normal, -10, "highest"},
        {Platform::THREAD_PRIORITY_TIME_CRITICAL, Policy::RealTime, -10, "time-critical falls back to highest"},
    };
    for (const Case& c : cases) {
        const ThreadScheduling scheduling = Platform::GetThreadScheduling(c.priority);
        EXPECT_EQ(scheduling.policy, c.policy) << c.shows;
        EXPECT_EQ(scheduling.nice, c.nice) << c.shows;
    }
    // The exact value is left open, but Linux real-time policies need a priority of at least 1, so
    // 0 could not be used with them.
    EXPECT_GT(Platform::GetThreadScheduling(Platform::THREAD_PRIORITY_TIME_CRITICAL).realTimePriority, 0);
}

// Raising a priority needs RLIMIT_NICE (or RLIMIT_RTPRIO), whatever the process's privileges:
// root hosts and test runs keep their scheduling.
TEST(ThreadPriority, RaisingWithoutTheLimitIsRefusedAndChangesNothing)
{
    rlimit niceLimit {};
    rlimit realTimeLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_NICE, &niceLimit), 0);
    ASSERT_EQ(getrlimit(RLIMIT_RTPRIO, &realTimeLimit), 0);
    // RLIMIT_NICE lets the nice value go down to 20 minus the limit: 0 allows no raise, while 30
    // would allow -10.
    if (niceLimit.rlim_cur > 0 || realTimeLimit.rlim_cur > 0)
        GTEST_SKIP() << "this system grants raised priorities without privileges";

    // Both start as true so that the test fails unless the worker really stores a refusal.
    bool highest = true;
    bool timeCritical = true;
    int niceBefore = 0;
    int niceAfter = 0;
    std::thread worker([&] {
        // On Linux a nice value belongs to a thread, so the kernel's thread identifier is what
        // getpriority() needs here.
        const auto self = static_cast<Platform::DWORD>(syscall(SYS_gettid));
        niceBefore = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
        highest = Platform::SetThreadPriority(self, Platform::THREAD_PRIORITY_HIGHEST);
        timeCritical = Platform::SetThreadPriority(self, Platform::THREAD_PRIORITY_TIME_CRITICAL);
        niceAfter = getpriority(PRIO_PROCESS, static_cast<id_t>(self));
    });
    worker.join();
    EXPECT_FALSE(highest);
    EXPECT_FALSE(timeCritical);
    EXPECT_EQ(niceAfter, niceBefore);
}
