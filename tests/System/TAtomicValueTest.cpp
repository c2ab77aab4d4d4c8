#include "Zorvik/System/TAtomicValue.h"

#include "NotificationCounter.h"
#include "Zorvik/System/CEvent.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Zorvik::System::TAtomicValue;

TEST(TAtomicValue, NotifiesAfterEachChangeOnly)
{
    TAtomicValue<bool> value(true);
    CNotificationCounter counter;
    value.GetValueChangedEvent()->AddListener(&counter);
    value.SetValue(true);
    EXPECT_EQ(counter.count, 0);
    value.SetValue(false);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(value.GetValue());
    value.GetValueChangedEvent()->RemoveListener(&counter);
}

// Threads that store the same new value at once change it once: one of them notifies.
TEST(TAtomicValue, ThreadsStoringTheSameValueAtOnceNotifyOnce)
{
    TAtomicValue<int> value(0);
    CNotificationCounter counter;
    value.GetValueChangedEvent()->AddListener(&counter);
    Zorvik::System::CEvent start;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            start.Wait(-1);
            value.SetValue(7);
        });
    start.Set();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(value.GetValue(), 7);
    EXPECT_EQ(counter.count, 1);
    value.GetValueChangedEvent()->RemoveListener(&counter);
}

} // namespace
