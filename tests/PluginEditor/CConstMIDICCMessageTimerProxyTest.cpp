/*
 * Tests a proxy that holds back MIDI control changes until a timer tick and then tells its
 * listeners about them. Each test writes to a source message, ticks a recording timer provider by
 * hand and counts what came out of the proxy's received and changed events, so no test waits for
 * real time. The later tests destroy the proxy while the source lives on, once on one thread and
 * once with a second thread writing throughout.
 */
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"

#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"

#include "AllocationCounter.h"
#include "NotificationCounter.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Zorvik::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Zorvik::Audio::Plugin::CMIDICCMessage;
using ZorvikTest::CRecordingTimers;

// Records the source's value as a listener of the proxy sees it.
struct CValueReader : Zorvik::Core::ICommand {
    explicit CValueReader(CConstMIDICCMessageTimerProxy& proxy) : proxy(proxy) {}
    bool Execute() override
    {
        values.push_back(proxy.GetValue());
        return true;
    }
    CConstMIDICCMessageTimerProxy& proxy;
    std::vector<int> values;
};

struct ProxyFixture : ::testing::Test {
    ProxyFixture()
    {
        proxy.GetReceivedEvent()->AddListener(&received);
        proxy.GetChangedEvent()->AddListener(&changed);
    }

    CMIDICCMessage source;
    CRecordingTimers timers;
    // Declared after the source and the timers because its constructor takes their addresses, and
    // before the value reader, which binds a reference to it.
    CConstMIDICCMessageTimerProxy proxy{&source, &timers};
    CNotificationCounter received;
    CValueReader changed{proxy};
};

TEST_F(ProxyFixture, ControlChangesOfOnePeriodGiveOneEventOfEachKindAtTheTick)
{
    // Construction alone registers the timer, at the default refresh time of 50. Without that
    // entry the ticks below would prove nothing.
    ASSERT_EQ(timers.calls, (std::vector<std::string>{"add 50"}));
    source.SetNumber(7);
    source.SetValue(10);
    source.SetValue(64);
    EXPECT_EQ(received.count, 0);
    EXPECT_TRUE(changed.values.empty());

    timers.TickAll();
    EXPECT_EQ(received.count, 1);
    // The 10 was overwritten before the tick, so the listener reads just 64.
    EXPECT_EQ(changed.values, std::vector<int>{64});
    EXPECT_EQ(proxy.GetNumber(), 7);

    // Nothing came since: the next tick is silent.
    timers.TickAll();
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(changed.values.size(), 1U);
}

TEST_F(ProxyFixture, AnIdenticalControlChangeGivesOnlyTheReceivedEvent)
{
    Zorvik::Tests::AllocationCounter allocations;
    source.SetValue(64);
    // The MIDI side only marks: nothing allocates there.
    EXPECT_EQ(allocations.GetCount(), 0);
    timers.TickAll();
    source.SetValue(64);
    timers.TickAll();
    EXPECT_EQ(received.count, 2);
    // The first tick reports the move to 64. The second finds 64 again, so the received count goes
    // to 2 while the changed list keeps one entry.
    EXPECT_EQ(changed.values.size(), 1U);
}

TEST_F(ProxyFixture, ANewRefreshTimeReplacesTheTimer)
{
    proxy.SetRefreshTime(200);
    EXPECT_EQ(proxy.GetRefreshTime(), 200);
    EXPECT_EQ(timers.calls, (std::vector<std::string>{"add 50", "remove destroy", "add 200"}));
    ASSERT_EQ(timers.timers.size(), 1U);
    EXPECT_EQ(timers.timers.begin()->second, 200);

    source.SetValue(3);
    timers.TickAll();
    EXPECT_EQ(received.count, 1);
}

TEST(CConstMIDICCMessageTimerProxy, ADestroyedProxyLeavesNeitherTimerNorListenerBehind)
{
    CMIDICCMessage source;
    CRecordingTimers timers;
    {
        CConstMIDICCMessageTimerProxy proxy(&source, &timers);
        source.SetValue(1);
    }
    EXPECT_TRUE(timers.timers.empty());
    // Under the address sanitizer a listener left on the source would touch freed memory.
    source.SetValue(2);
    source.SetChannel(3);
    EXPECT_EQ(source.GetValue(), 2);
}

// The MIDI thread writes while the user interface makes, ticks and destroys proxies.
TEST(CConstMIDICCMessageTimerProxy, ControlChangesOnAnotherThreadReachTheTickAndNeverADestroyedProxy)
{
    CMIDICCMessage source;
    std::atomic<bool> stop = false;
    std::atomic<long> writes = 0;
    std::thread midi([&] {
        int value = 0;
        while (!stop.load()) {
            // The mask keeps values within 0 to 127 and wraps back to 0 after 127, so successive
            // writes differ.
            source.SetValue(++value & 127);
            writes.fetch_add(1);
        }
    });

    CRecordingTimers timers;
    for (int i = 0; i < 1000; ++i) {
        auto proxy = std::make_unique<CConstMIDICCMessageTimerProxy>(&source, &timers);
        CNotificationCounter received;
        proxy->GetReceivedEvent()->AddListener(&received);
        // Two writes counted after the construction: at least one began while listening.
        const long seen = writes.load();
        while (writes.load() < seen + 2)
            std::this_thread::yield();
        timers.TickAll();
        // One event however many writes came in before the tick, since the counter is new in each
        // round and the proxy is ticked once.
        ASSERT_EQ(received.count, 1) << "iteration " << i;
        // Destroyed while the other thread is still writing, and before the counter that listens
        // to it goes out of scope.
        proxy.reset();
        ASSERT_TRUE(timers.timers.empty());
    }
    stop = true;
    midi.join();
}

} // namespace
