#include "Platform/System/ThreadPriority.h"

#include <gtest/gtest.h>

using Platform::ThreadScheduling;
using Policy = Platform::ThreadScheduling::Policy;

// Only the mapping is tested: tests never change scheduling.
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
    EXPECT_GT(Platform::GetThreadScheduling(Platform::THREAD_PRIORITY_TIME_CRITICAL).realTimePriority, 0);
}
