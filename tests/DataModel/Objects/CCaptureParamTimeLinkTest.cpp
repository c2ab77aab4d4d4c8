/*
 * Exercises a link that moves its target to the source's value over time instead of writing it at
 * once. Each timer tick reads the clock and places the target between the value where the run
 * began and the source's value. Without other settings a run lasts 250 ms with a tick each 50 ms,
 * so five steps complete it. The end of a capture gesture is held back until the run is over, and
 * a duration of zero removes the animation altogether.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamTimeLink.h"

#include "DataModel/ModelTestSupport.h"
#include "System/TestClock.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Zorvik::DataModel::Objects::CCaptureParam;
using Zorvik::DataModel::Objects::CCaptureParamTimeLink;
using ZorvikTest::CManualCounter;
using ZorvikTest::CRecordingTimers;

namespace {

struct CRange01Param : CCaptureParam {
    explicit CRange01Param(double value = 0.0)
    {
        GetWritableInfo().SetMax(1.0);
        SetValue(value);
    }
};

// A link from source to target on a hand-driven timer and clock.
struct CTimeLinkFixture {
    CTimeLinkFixture()
    {
        link->Enable(true);
    }

    // Advances the clock by one timer period and runs the timers.
    void Step(int milliseconds = 50)
    {
        // The time has to move first, because the tick works out the target's position from the
        // clock.
        clock.Advance(milliseconds);
        timers.TickAll();
    }

    CManualCounter clock;
    CRecordingTimers timers;
    CRange01Param source;
    CRange01Param target;
    // Declared last, so the link is built from live members and goes before them: its destructor
    // still calls the timers. The pointer lets a test destroy the link early and look at what
    // remains registered.
    std::unique_ptr<CCaptureParamTimeLink> link =
        std::make_unique<CCaptureParamTimeLink>(&timers, &source, &target, &clock);
};

} // namespace

TEST(CCaptureParamTimeLink, MovesThroughIntermediateValuesAndEndsExactly)
{
    CTimeLinkFixture f;
    // The fixture has already enabled the link, and the log shows a single registration, with a
    // removal ahead of it.
    EXPECT_EQ(f.timers.calls, (std::vector<std::string>{"remove", "add 50"}));
    f.source.SetValue(1.0);
    EXPECT_EQ(f.target.GetValue(), 0.0);
    std::vector<double> steps;
    for (int tick = 0; tick < 6; ++tick) {
        f.Step();
        steps.push_back(f.target.GetValue());
    }
    // One step is 50 of 250 ms, a fifth of the way from 0 to 1. The third step reaches 0.6 and the
    // fifth is the end.
    EXPECT_NEAR(steps[0], 0.2, 1e-12);
    EXPECT_NEAR(steps[2], 0.6, 1e-12);
    EXPECT_EQ(steps[4], 1.0) << "ends exactly at the source's value";
    EXPECT_EQ(steps[5], 1.0);
    EXPECT_FALSE(f.link->IsAnimating());

    f.link.reset();
    EXPECT_EQ(f.timers.calls.back(), "remove") << "the tick leaves the timers with the link";
    EXPECT_TRUE(f.timers.timers.empty());
}

TEST(CCaptureParamTimeLink, ANewChangeRestartsFromWhereTheTargetIs)
{
    CTimeLinkFixture f;
    f.source.SetValue(1.0);
    f.Step(125);
    // Half of the duration gives half of the way. The values 0.5 and 0.25 are exact in binary, so
    // the test can compare without a tolerance.
    EXPECT_EQ(f.target.GetValue(), 0.5);
    f.source.SetValue(0.0);
    f.Step(125);
    // The new run starts at 0.5 and gets the whole 250 ms again. At the speed of the first run the
    // target would already be at 0.
    EXPECT_EQ(f.target.GetValue(), 0.25) << "half way back from 0.5 over the full duration";
}

TEST(CCaptureParamTimeLink, ZeroDuration)
{
    CTimeLinkFixture f;
    f.link->SetDuration(0);
    f.source.SetValue(0.75);
    EXPECT_EQ(f.target.GetValue(), 0.75) << "values pass at once";

    f.link->SetDuration(250);
    f.source.SetValue(0.25);
    f.Step();
    // One step into the way from 0.75 to 0.25 the target is near 0.65, so there is a run in
    // progress for the next call to finish.
    EXPECT_GT(f.target.GetValue(), 0.25);
    f.link->SetDuration(0);
    EXPECT_EQ(f.target.GetValue(), 0.25) << "a running animation finishes at once";
    EXPECT_FALSE(f.link->IsAnimating());
}

TEST(CCaptureParamTimeLink, EndOfGestureWaitsForTheAnimation)
{
    CTimeLinkFixture f;
    CNotificationCounter ends;
    f.target.GetEndCaptureEvent()->AddListener(&ends);
    f.source.BeginCapture();
    f.source.SetValue(1.0);
    f.source.EndCapture();
    EXPECT_TRUE(f.target.IsCaptured());
    for (int tick = 0; tick < 4; ++tick)
        f.Step();
    // The source's gesture is over since before the first step, but the target must stay captured
    // until the fifth step has written the last value.
    EXPECT_TRUE(f.target.IsCaptured());
    f.Step();
    EXPECT_FALSE(f.target.IsCaptured());
    EXPECT_EQ(ends.count, 1);
    f.target.GetEndCaptureEvent()->RemoveListener(&ends);
}

// The source can reach 2.0 while the target ends at 1.0. A run that waited for the target to show
// the end value would never finish, and the gesture would stay open.
TEST(CCaptureParamTimeLink, AnUnreachableEndStillEndsTheGesture)
{
    CCaptureParam wide;
    wide.GetWritableInfo().SetMax(2.0);
    CTimeLinkFixture f;
    // Replaces the fixture's own source. The wide parameter is declared ahead of the fixture, so
    // it outlives the link attached to it.
    f.link->SetCaptureObject(&wide);
    wide.BeginCapture();
    wide.SetValue(2.0);
    wide.EndCapture();
    for (int tick = 0; tick < 5; ++tick)
        f.Step();
    EXPECT_EQ(f.target.GetValue(), 1.0) << "the target stops at its maximum";
    EXPECT_FALSE(f.link->IsAnimating());
    EXPECT_FALSE(f.target.IsCaptured()) << "the deferred end of gesture is delivered";
}

TEST(CCaptureParamTimeLink, RefreshTime)
{
    CTimeLinkFixture f;
    f.link->SetRefreshTime(50);
    f.link->SetRefreshTime(20);
    EXPECT_EQ(f.link->GetRefreshTime(), 20);
    // Setting 50 again leaves no trace in the log, since it is the current period. Only the change
    // to 20 removes the tick and adds it anew, which keeps one timer registered.
    EXPECT_EQ(f.timers.calls, (std::vector<std::string>{"remove", "add 50", "remove", "add 20"}));
    EXPECT_EQ(f.timers.timers.size(), 1u);
}

TEST(CCaptureParamTimeLink, TheLastStepWritesTheEndValueItself)
{
    CTimeLinkFixture f;
    f.source.SetValue(0.3);
    for (int tick = 0; tick < 5; ++tick)
        f.Step();
    ASSERT_EQ(f.target.GetValue(), 0.3);
    // Checks the premise of the test: in double arithmetic start plus full distance misses 0.9
    // here, so a last step that interpolated would fail the exact comparison below.
    ASSERT_NE(0.3 + (0.9 - 0.3) * 1.0, 0.9);
    f.source.SetValue(0.9);
    for (int tick = 0; tick < 5; ++tick)
        f.Step();
    EXPECT_EQ(f.target.GetValue(), 0.9);
}
