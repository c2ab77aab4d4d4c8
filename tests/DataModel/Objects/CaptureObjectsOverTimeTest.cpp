/*
 * Checks two recorders that sample on a timer: one turns a parameter into a curve over time, the
 * other turns a curve into a surface over time. A manual clock and recording timers replace real
 * time, so a sample is taken when a test advances the clock and ticks. Time on the resulting axis
 * is in seconds, with 0 for now and negative values for the past. The tests look at the history
 * through references taken once, which stay usable while sizes, periods and the source change.
 */
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zorvik/DataModel/Objects/CCurveFromParamOverTime.h"

#include "DataModel/ModelTestSupport.h"
#include "System/TestClock.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik::DataModel::Objects;
using ZorvikTest::CManualCounter;
using ZorvikTest::CRecordingTimers;

namespace {

struct CCurveFixture {
    // This body runs after the curve member was built on the parameter. The maximum and default
    // set here must therefore reach a curve that is already connected, and the first test relies
    // on that.
    CCurveFixture()
    {
        param.GetWritableInfo().SetMax(1.0);
        param.GetWritableInfo().SetDefaultValue(0.2);
        param.SetValue(0.5);
    }

    // Advances time by the sampling period and samples, count times.
    void Run(int count, int period = 50)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the tick, so the sample is stamped with the new time; the
            // other order would shift the samples by one period.
            clock.Advance(period);
            timers.TickAll();
        }
    }

    CManualCounter clock;
    CRecordingTimers timers;
    CCaptureParam param;
    // Declared last because it takes the addresses of the other members: they are constructed
    // before it and destroyed after it.
    CCurveFromParamOverTime curve{&param, &timers, &clock};
};

} // namespace

TEST(CCurveFromParamOverTime, ShowsTheRecentPastOfTheParameter)
{
    CCurveFixture f;
    EXPECT_STREQ(f.curve.GetValue().GetTypeGUID(), Zorvik::Math::CSweptValues::ClassGUID);
    CNotificationCounter changes;
    f.curve.GetValueChangedEvent()->AddListener(&changes);
    // 60 samples at 50 ms cover 3 seconds, so -2.9 still lies inside the history and -3.5 lies
    // before it.
    f.Run(60);
    EXPECT_EQ(changes.count, 60);
    const Zorvik::Math::IFunction& history = f.curve.GetValue();
    for (const double x : {0.0, -1.0, -2.9})
        EXPECT_EQ(history.Evaluate(x), 0.5) << "x = " << x;
    EXPECT_EQ(history.Evaluate(-3.5), 0.2) << "before the first sample: the parameter's default";
    EXPECT_EQ(f.curve.GetInfo().GetYInfo().GetMax(), 1.0) << "y is described as the parameter";
    f.curve.GetValueChangedEvent()->RemoveListener(&changes);
}

TEST(CCurveFromParamOverTime, APauseLeavesAGap)
{
    CCurveFixture f;
    f.param.SetValue(0.0);
    // The three runs last 1, 2 and 1 seconds. Seen from the end, the ones cover the last second,
    // the pause reaches from -3 to -1, and the zeros lie before that. -2.0 is thus in the middle
    // of the gap, where a value between 0 and 1 is expected.
    f.Run(20);
    f.curve.SetPaused(true);
    EXPECT_TRUE(f.curve.IsPaused());
    f.param.SetValue(1.0);
    f.Run(40);
    f.curve.SetPaused(false);
    f.Run(20);
    const Zorvik::Math::IFunction& history = f.curve.GetValue();
    EXPECT_EQ(history.Evaluate(-0.5), 1.0);
    const double inGap = history.Evaluate(-2.0);
    EXPECT_GT(inGap, 0.0) << "interpolated across the gap";
    EXPECT_LT(inGap, 1.0);
    EXPECT_EQ(history.Evaluate(-3.5), 0.0);
}

TEST(CCurveFromParamOverTime, SizesAndAxes)
{
    CCurveFixture f;
    // 10 s at 50 ms needs 200 samples and gets room for 256; the 5 s set below needs 100 and gets
    // 128. The reference is kept across these changes, so the timeline has to be resized in place.
    const auto& timeline = dynamic_cast<const Zorvik::Math::CSweptValues&>(f.curve.GetValue()).GetTimeline();
    EXPECT_EQ(timeline.GetCapacity(), 256) << "10 s at 50 ms";

    f.curve.SetDuration(5000);
    EXPECT_EQ(timeline.GetCapacity(), 128);
    const IConstParamInfo& x = f.curve.GetInfo().GetXInfo();
    EXPECT_EQ(x.GetMin(), -5.0);
    EXPECT_EQ(x.GetMax(), 0.0);
    EXPECT_STREQ(x.GetName(), "time");
    EXPECT_STREQ(x.GetUnit(), "s");

    f.Run(3);
    ASSERT_EQ(timeline.GetPointsCount(), 3);
    // Clears the record of earlier timer calls, so the comparison below sees what SetRefreshTime
    // does: the old timer is removed before the new one is added.
    f.timers.calls.clear();
    f.curve.SetRefreshTime(50);
    EXPECT_EQ(timeline.GetPointsCount(), 0) << "an unchanged period still empties the history";
    EXPECT_EQ(f.timers.calls, (std::vector<std::string>{"remove destroy", "add 50"}));

    // A period of 0 is reported as 1, although the timer receives the 0.
    f.curve.SetRefreshTime(0);
    EXPECT_EQ(f.curve.GetRefreshTime(), 1);
    EXPECT_EQ(f.timers.calls.back(), "add 0") << "the timer is asked for the given period";

    // A skin may ask for 24 days at 1 ms: the history stays bounded, the axis does not.
    f.curve.SetDuration(2147483647);
    EXPECT_EQ(timeline.GetCapacity(), static_cast<int>(CCurveFromParamOverTime::kMaxHistorySamples));
    EXPECT_DOUBLE_EQ(x.GetMin(), -2147483.647);
}

TEST(CCurveFromParamOverTime, DisconnectStopsSampling)
{
    CCurveFixture f;
    f.Run(2);
    f.curve.Disconnect();
    EXPECT_EQ(f.curve.GetSource(), nullptr);
    // The clock and timers go on, but the count below stays at the two samples taken before the
    // disconnect, and the default level is 0 without a source.
    f.Run(2);
    const auto& values = dynamic_cast<const Zorvik::Math::CSweptValues&>(f.curve.GetValue());
    EXPECT_EQ(values.GetTimeline().GetPointsCount(), 2);
    EXPECT_EQ(values.GetDefaultValue(), 0.0);
}

TEST(CCaptureSurfaceFromCurveOverTime, ShowsTheRecentPastOfTheCurve)
{
    CManualCounter clock;
    CRecordingTimers timers;
    CCaptureCurve curve(new Zorvik::Math::CConstantFunction(0.75));
    curve.GetWritableInfo().SetYInfo(CParamInfo(2, 0.0, 1.0, 0.25, "level"));
    curve.GetWritableInfo().SetXInfo(CParamInfo(2, 0.0, 10.0, 0.0, "input"));
    CCaptureSurfaceFromCurveOverTime surface(&curve, &timers, &clock);
    // The surface samples every 100 ms, so the loop below advances the clock by the same step.
    EXPECT_EQ(timers.timers.begin()->second, 100);
    // The axes move up by one: the curve's x becomes the surface's y and the curve's y becomes its
    // z, which leaves the surface's x for time.
    EXPECT_STREQ(surface.GetInfo().GetYInfo().GetName(), "input");
    EXPECT_STREQ(surface.GetInfo().GetZInfo().GetName(), "level");

    for (int i = 0; i < 5; ++i) {
        clock.Advance(100);
        timers.TickAll();
    }
    const Zorvik::Math::IBinaryFunction& history = surface.GetValue();
    // Five samples cover half a second, so time 0 meets a stored curve, while -5.0 lies well
    // before the first one.
    EXPECT_EQ(history.Evaluate(0.0, 3.0), 0.75);
    EXPECT_EQ(history.Evaluate(-5.0, 3.0), 0.25) << "no curve there: the curve's default level";

    CNotificationCounter changes;
    surface.GetValueChangedEvent()->AddListener(&changes);
    surface.Disconnect();
    EXPECT_EQ(changes.count, 1);
    // Without a source the level for times before the first sample falls from 0.25 to 0, and that
    // change is what the one notification reports.
    EXPECT_EQ(history.Evaluate(-5.0, 3.0), 0.0);
    EXPECT_EQ(history.Evaluate(0.0, 3.0), 0.75) << "the curves taken stay";
    surface.GetValueChangedEvent()->RemoveListener(&changes);
}
