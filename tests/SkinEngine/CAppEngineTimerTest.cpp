/*
 * Checks a timer that registers itself with a timer provider while it is enabled and tells
 * listeners about enabling and about each elapsed period. Most tests pass a recording provider and
 * compare its list of add and remove calls. The last one puts a real serializer between the two
 * and drives time by hand, so no test waits on a clock.
 */
#include "Zorvik/SkinEngine/CAppEngineTimer.h"

#include "Zorvik/System/CTimerSerializer.h"

#include "NotificationCounter.h"
#include "System/TestCommand.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::AppEngine::CAppEngineTimer;
using Calls = std::vector<std::string>;

TEST(CAppEngineTimer, EnablingRegistersOnceAndNotifiesOnce)
{
    ZorvikTest::CRecordingTimers timers;
    CAppEngineTimer timer(&timers);
    CNotificationCounter changed;
    timer.GetEnableChangedEvent()->AddListener(&changed);
    timer.SetRefreshTime(40);
    EXPECT_TRUE(timers.calls.empty()) << "a stopped timer is not registered";
    timer.Enable(true);
    timer.Enable(true);
    EXPECT_TRUE(timer.IsEnabled());
    EXPECT_EQ(timers.calls, Calls{"add 40"});
    EXPECT_EQ(changed.count, 1);
    timer.Enable(false);
    EXPECT_EQ(timers.calls, (Calls{"add 40", "remove"}));
    EXPECT_EQ(changed.count, 2);
    // The listener is declared after the timer and so destroyed before it; it has to be taken off
    // first or the timer would keep a dangling pointer.
    timer.GetEnableChangedEvent()->RemoveListener(&changed);
}

TEST(CAppEngineTimer, ANewPeriodReRegistersARunningTimer)
{
    ZorvikTest::CRecordingTimers timers;
    CAppEngineTimer timer(&timers);
    EXPECT_EQ(timer.GetRefreshTime(), 0);
    timer.Enable(true);
    // Setting the period already in force (0 here, 50 below) must leave the registration alone;
    // only the change from 0 to 50 gives a remove and an add.
    timer.SetRefreshTime(0);
    timer.SetRefreshTime(50);
    timer.SetRefreshTime(50);
    EXPECT_EQ(timers.calls, (Calls{"add 0", "remove", "add 50"}));
    EXPECT_EQ(timers.timers.at(&timer), 50);
}

TEST(CAppEngineTimer, DestroyingARunningTimerUnregistersItAndCallsNoListener)
{
    ZorvikTest::CRecordingTimers timers;
    CNotificationCounter changed;
    {
        CAppEngineTimer timer(&timers);
        timer.Enable(true);
        // Added after enabling, so the counter would see nothing but a notification sent by the
        // destructor.
        timer.GetEnableChangedEvent()->AddListener(&changed);
    }
    EXPECT_TRUE(timers.timers.empty());
    EXPECT_EQ(changed.count, 0);
}

// On the virtual clock of a serializer ticked by hand: beside a 10 ms timer, a 30 ms timer
// elapses every third tick.
TEST(CAppEngineTimer, ElapsesAtItsPeriodOnTheModelsTimers)
{
    ZorvikTest::CRecordingTimers base;
    Zorvik::System::CTimerSerializer serializer(&base, true);
    ZorvikTest::CFunctionCommand everyTick;
    serializer.AddTimer(10, &everyTick);
    CAppEngineTimer timer(&serializer);
    CNotificationCounter elapsed;
    timer.GetElapsedEvent()->AddListener(&elapsed);
    timer.SetRefreshTime(30);
    timer.Enable(true);
    for (int tick = 0; tick < 7; ++tick)
        base.TickAll();
    // Seven ticks of 10 ms make 70 ms, so the timer elapses at 30 and 60. The eighth tick, after
    // disabling, reaches only the 10 ms timer.
    EXPECT_EQ(elapsed.count, 2);
    timer.Enable(false);
    base.TickAll();
    EXPECT_EQ(elapsed.count, 2);
    EXPECT_EQ(everyTick.runs, 8);
    timer.GetElapsedEvent()->RemoveListener(&elapsed);
    serializer.RemoveTimer(&everyTick, false);
}
