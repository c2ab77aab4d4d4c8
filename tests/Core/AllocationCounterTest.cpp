#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using Zorvik::Tests::AllocationCounter;

TEST(AllocationCounterTest, CountsEveryFormOfNewOnTheArmedThreadOnly)
{
    AllocationCounter counter;
    auto single = std::make_unique<int>(1);
    auto array = std::make_unique<double[]>(16);
    std::vector<int> grown;
    grown.reserve(8);
    EXPECT_EQ(counter.GetCount(), 3);

    // Each thread counts its own: ten blocks on another thread are not this thread's, whose
    // count only grows by what starting the thread allocates here (its start record).
    const long long beforeThread = counter.GetCount();
    long long otherCount = -1;
    std::thread other([&otherCount] {
        AllocationCounter own;
        for (int i = 0; i < 10; ++i)
            auto block = std::make_unique<int[]>(64);
        otherCount = own.GetCount();
    });
    other.join();
    EXPECT_EQ(otherCount, 10);
    EXPECT_LT(counter.GetCount() - beforeThread, 10);

    counter.Stop();
    const long long before = counter.GetCount();
    auto afterStop = std::make_unique<int>(2);
    EXPECT_EQ(counter.GetCount(), before);

    counter.Start();
    EXPECT_EQ(counter.GetCount(), 0);
    int onStack[4] = {1, 2, 3, 4};
    (void)onStack;
    EXPECT_EQ(counter.GetCount(), 0);
}
