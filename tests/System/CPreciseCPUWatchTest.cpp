/*
 * Drives a watch first on a counter advanced by hand, where exact readings can be checked, then on
 * the default system counter, where only the order of readings and the frequency can.
 */
#include "Zorvik/System/CPreciseCPUWatch.h"

#include "System/TestClock.h"

#include <gtest/gtest.h>

using Zorvik::System::CPreciseCPUWatch;

TEST(CPreciseCPUWatch, MeasuresFromStartAndStopsAtZeroOnReset)
{
    ZorvikTest::CManualCounter counter;
    CPreciseCPUWatch watch(&counter);
    EXPECT_EQ(watch.GetElapsedCounts(), 0) << "a new watch reports nothing";
    counter.Advance(30);
    EXPECT_EQ(watch.GetElapsedCounts(), 0) << "and does not run";

    watch.Start();
    counter.Advance(25);
    EXPECT_EQ(watch.GetElapsedCounts(), 25);
    // 25 counts read as 25.0 ms, so one count of the manual counter lasts one millisecond.
    EXPECT_DOUBLE_EQ(watch.GetElapsedMilliseconds(), 25.0);

    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    counter.Advance(40);
    EXPECT_EQ(watch.GetElapsedCounts(), 0);
}

TEST(CPreciseCPUWatch, SystemCounterNeverGoesBack)
{
    CPreciseCPUWatch watch;
    watch.Start();
    std::int64_t last = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = watch.GetElapsedCounts();
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_EQ(watch.GetFrequency(), 1000000000);
}
