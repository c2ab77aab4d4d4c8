/*
 * Exercises an animator that stands in front of a parameter: a value written to the animator is
 * its own value at once, while the connected parameter moves there in timer steps. Clock and
 * timers are driven by hand, which makes each intermediate value predictable. With the settings
 * used here a run takes five steps of 50 ms. The tests also cover what interrupts a run, what
 * bypasses it, and how capture gestures and the description pass between the two objects.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamAnimation.h"

#include "DataModel/ModelTestSupport.h"
#include "System/TestClock.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <vector>

using Zorvik::DataModel::Objects::CCaptureParam;
using Zorvik::DataModel::Objects::CCaptureParamAnimation;
using ZorvikTest::CManualCounter;
using ZorvikTest::CRecordingTimers;

namespace {

// The animator is declared last because it is built from the addresses of the timers and the clock
// and is connected to the parameter. It is therefore destroyed before all of them.
struct CAnimatorFixture {
    CAnimatorFixture()
    {
        param.GetWritableInfo().SetName("Cutoff");
        param.GetWritableInfo().SetUnit("Hz");
        param.GetWritableInfo().SetMax(1.0);
        param.SetValue(0.3);
        // Connected only after the parameter is set up, so the tests can check that name, unit,
        // maximum and value are taken over from an existing state.
        animator.Connect(&param);
    }

    // The clock moves before the timers run, so that the tick already sees the new time. In the
    // other order each step would lag by 50 ms.
    void Step()
    {
        clock.Advance(50);
        timers.TickAll();
    }

    CManualCounter clock;
    CRecordingTimers timers;
    CCaptureParam param;
    CCaptureParamAnimation animator{&timers, nullptr, &clock};
};

} // namespace

TEST(CCaptureParamAnimation, ConnectTakesTheParameterAsItIs)
{
    CAnimatorFixture f;
    EXPECT_EQ(f.animator.GetValue(), 0.3);
    EXPECT_STREQ(f.animator.GetInfo().GetName(), "Cutoff");
    EXPECT_STREQ(f.animator.GetInfo().GetUnit(), "Hz");
    EXPECT_EQ(f.animator.GetInfo().GetMax(), 1.0);
    // If connecting had started an animation, this step would show it as a changed parameter.
    f.Step();
    EXPECT_EQ(f.param.GetValue(), 0.3) << "connecting moves nothing";

    f.param.GetWritableInfo().SetMax(2.0);
    EXPECT_EQ(f.animator.GetInfo().GetMax(), 2.0) << "description changes are followed";
}

TEST(CCaptureParamAnimation, AWriteAnimatesTheParameter)
{
    CAnimatorFixture f;
    f.animator.SetValue(0.8);
    EXPECT_EQ(f.animator.GetValue(), 0.8);
    EXPECT_EQ(f.param.GetValue(), 0.3);
    std::vector<double> path;
    for (int tick = 0; tick < 5; ++tick) {
        f.Step();
        path.push_back(f.param.GetValue());
        EXPECT_EQ(f.animator.GetValue(), 0.8) << "the animation's own steps are not followed";
    }
    // The way from 0.3 to 0.8 is 0.5, and one step of five covers 0.1 of it, giving 0.4. After the
    // third step it is 0.6.
    EXPECT_NEAR(path[0], 0.4, 1e-12);
    EXPECT_NEAR(path[2], 0.6, 1e-12);
    // Compared exactly, unlike the values on the way: the run has to end on the written value
    // without a rounding error.
    EXPECT_EQ(path[4], 0.8);
}

TEST(CCaptureParamAnimation, AChangeFromElsewhereStopsTheAnimation)
{
    CAnimatorFixture f;
    f.animator.SetValue(0.8);
    f.Step();
    // The parameter stands near 0.4 on its way to 0.8 when this write comes. The animator adopts
    // 0.5 and drops its old goal, so the steps below, enough for a full run, move nothing.
    f.param.SetValue(0.5);
    EXPECT_EQ(f.animator.GetValue(), 0.5);
    for (int tick = 0; tick < 5; ++tick)
        f.Step();
    EXPECT_EQ(f.param.GetValue(), 0.5);
}

TEST(CCaptureParamAnimation, DisabledPassesValuesAtOnce)
{
    CAnimatorFixture f;
    CNotificationCounter enableChanges;
    f.animator.GetEnableChangedEvent()->AddListener(&enableChanges);
    f.animator.Enable(false);
    f.animator.Enable(false);
    EXPECT_EQ(enableChanges.count, 1);
    f.animator.SetValue(0.9);
    EXPECT_EQ(f.param.GetValue(), 0.9);
    f.animator.Enable(true);
    f.animator.SetValue(0.1);
    // No step has been made since the write, so the parameter still holds the value that passed
    // while the animator was disabled.
    EXPECT_EQ(f.param.GetValue(), 0.9) << "enabled again, it animates";
    f.animator.GetEnableChangedEvent()->RemoveListener(&enableChanges);
}

TEST(CCaptureParamAnimation, GestureEndsWithTheAnimation)
{
    CAnimatorFixture f;
    CNotificationCounter begins;
    f.animator.GetBeginCaptureEvent()->AddListener(&begins);
    f.animator.BeginCapture();
    f.animator.BeginCapture();
    EXPECT_EQ(begins.count, 1) << "a second begin notifies nothing";
    EXPECT_TRUE(f.param.IsCaptured());
    f.animator.SetValue(0.8);
    f.animator.EndCapture();
    EXPECT_FALSE(f.animator.IsCaptured());
    // The animator's own gesture ends at once, but the parameter stays captured through four steps
    // and is released by the fifth, which finishes the run.
    for (int tick = 0; tick < 4; ++tick) {
        f.Step();
        EXPECT_TRUE(f.param.IsCaptured());
    }
    f.Step();
    EXPECT_FALSE(f.param.IsCaptured());
    f.animator.GetBeginCaptureEvent()->RemoveListener(&begins);
}

TEST(CCaptureParamAnimation, DisconnectedWritesOnlyStore)
{
    CAnimatorFixture f;
    f.animator.Disconnect();
    f.animator.SetValue(0.7);
    f.Step();
    EXPECT_EQ(f.animator.GetValue(), 0.7);
    EXPECT_EQ(f.param.GetValue(), 0.3);
    // The cut works both ways: the animator no longer follows the parameter either.
    f.param.SetValue(0.2);
    EXPECT_EQ(f.animator.GetValue(), 0.7);
    EXPECT_STREQ(f.animator.GetInfo().GetName(), "Cutoff") << "the description stays";
}
