#include "Zorvik/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureString.h"
#include "Zorvik/DataModel/TConstCaptureObjectTimerProxy.h"
#include "Zorvik/System/CCriticalSection.h"

#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using ZorvikTest::CRecordingTimers;

// The audio side writes while the user interface ticks and reads: the flags cross threads
// and the text is copied under the lock its writer holds.
TEST(TimerProxyThreads, AWriterAgainstATickingTextProxy)
{
    Zorvik::System::CCriticalSection lock;
    CMTCaptureString target(&lock);
    target.SetValue("even");
    CRecordingTimers timers;
    TConstCaptureObjectTimerProxy<IConstStringInfo> proxy(&target, &timers, &lock);

    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            target.BeginCapture();
            target.SetValue(i % 2 == 0 ? "even, a longer text" : "odd");
            target.EndCapture();
        }
        done = true;
    });
    int ticks = 0;
    // At least one tick, even when the writer is done before the first one.
    do {
        timers.TickAll();
        const char* text = proxy.GetValue();
        ASSERT_TRUE(std::strcmp(text, "even") == 0 || std::strcmp(text, "odd") == 0
                    || std::strcmp(text, "even, a longer text") == 0)
            << text;
        ++ticks;
    } while (!done.load());
    writer.join();
    target.SetValue("last");
    timers.TickAll();
    EXPECT_STREQ(proxy.GetValue(), "last");
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_GT(ticks, 0);
}

TEST(TimerProxyThreads, GesturesOfAnotherThreadReachAParameterProxy)
{
    CMTCaptureParam target;
    CRecordingTimers timers;
    CConstCaptureParamTimerProxy proxy(&target, &timers);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            target.BeginCapture();
            target.EndCapture();
        }
        target.BeginCapture();
        done = true;
    });
    while (!done.load())
        timers.TickAll();
    writer.join();
    timers.TickAll();
    EXPECT_TRUE(proxy.IsCaptured());
}

// An output parameter is written by the audio side without a lock while the editor's proxy
// polls it: every value the proxy publishes must be one that was written, in order.
TEST(TimerProxyThreads, APollingProxyReadsOnlyWrittenParameterValues)
{
    constexpr int writes = 100000;
    CMTCaptureParam target;
    target.GetWritableInfo().SetMax(writes);
    CRecordingTimers timers;
    CConstCaptureParamTimerProxy proxy(&target, &timers);
    proxy.SetPollTarget(true);

    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 1; i <= writes; ++i)
            target.SetValue(i);
        done = true;
    });
    double last = 0;
    while (!done.load()) {
        timers.TickAll();
        const double value = proxy.GetValue();
        ASSERT_EQ(value, static_cast<double>(static_cast<int>(value)));
        ASSERT_GE(value, last);
        ASSERT_LE(value, writes);
        last = value;
    }
    writer.join();
    timers.TickAll();
    EXPECT_EQ(proxy.GetValue(), writes);
    EXPECT_EQ(target.GetValue(), writes);
}
