/*
 * Checks the two-way link between a control or viewer and a parameter. A control sends gestures
 * and positions to the parameter, and its own position moves when the parameter's value change
 * comes back, so a refused write leaves the control where it was. The logs listen on both sides to
 * show the order in which the steps arrive. Positions are fractions from 0 to 1, which the
 * configuration's range, count, zoom and direction translate to values.
 */
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CParamViewer.h"

#include "EventLog.h"
#include "DataModel/Controls/TypedParam.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zorvik::DataModel::Controls;
using Zorvik::DataModel::Objects::CCaptureParam;

namespace {

// A parameter that ignores writes while locked.
struct CLockableParam : CTypedParam {
    using CTypedParam::CTypedParam;
    bool locked = false;

protected:
    // The base store is skipped while locked, so a write from the control arrives but leaves the
    // value as it was.
    void StoreValue(double value) override
    {
        if (!locked)
            CTypedParam::StoreValue(value);
    }
};

// Every event of a control and of its parameter, by name.
struct CControlLog : CEventLog {
    // GetParamCapture is the control's mirror of the parameter's gesture, logged apart from the
    // control's own gesture so that the two can be told from each other.
    CControlLog(CParamControl& control, CCaptureParam& param)
    {
        Listen(control.GetBeginCaptureEvent(), "begin");
        Listen(control.GetEndCaptureEvent(), "end");
        Listen(control.GetPositionChangedEvent(), "position");
        Listen(control.GetParamCapture().GetBeginCaptureEvent(), "param-begin");
        Listen(control.GetParamCapture().GetEndCaptureEvent(), "param-end");
        Listen(param.GetValueChangedEvent(), "value");
    }
};

TEST(CParamControl, TheGestureIsForwardedOnceAndMirroredBack)
{
    CTypedParam param(2, 0, 1, 0);
    CParamControl control(&param);
    CControlLog log(control, param);

    control.BeginCapture();
    // A gesture is already open, so this call raises nothing and does not reach the parameter
    // again. The second EndCapture below is ignored in the same way.
    control.BeginCapture();
    EXPECT_EQ(log.Take(), "begin param-begin");
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_TRUE(control.GetParamCapture().IsCaptured());
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ(log.Take(), "end param-end");

    param.BeginCapture();
    EXPECT_EQ(log.Take(), "param-begin") << "another party's gesture is mirrored, not the own one";
    EXPECT_FALSE(control.IsCaptured());
}

TEST(CParamControl, SetPositionMovesThePositionOnlyThroughTheParameter)
{
    CLockableParam param(2, 0, 10, 0);
    CParamControl control(&param);
    control.SetPositionsCount(11);
    control.SetZoom(2);
    CControlLog log(control, param);

    // The zoomed window shows the lower half: position 0.5 is 25 %, snapped to 3 of 11 steps.
    control.SetPosition(0.5);
    // 0.5 in a window of half the range is 0.25, and 0.25 * 10 = 2.5 steps rounds up to 3. Seen
    // through zoom 2, value 3 lies at 0.3 * 2 = 0.6, so the control ends beside the 0.5 it was
    // given.
    EXPECT_EQ(param.GetValue(), 3);
    EXPECT_EQ(log.Take(), "position value");
    EXPECT_DOUBLE_EQ(control.GetPosition(), 0.6);

    param.locked = true;
    // Unlocked, this would write 1 (0.2 / 2 * 10), so the unchanged position shows that the
    // control does not move ahead of the parameter.
    control.SetPosition(0.2);
    EXPECT_EQ(log.Take(), "");
    EXPECT_DOUBLE_EQ(control.GetPosition(), 0.6) << "the parameter kept its value";

    param.locked = false;
    control.SetPosition(std::numeric_limits<double>::quiet_NaN());
    // Position 1 is the top of the zoomed window, which is half of 0..10.
    EXPECT_EQ(param.GetValue(), 5) << "not-a-number is position 1";
}

TEST(CParamControl, ADisabledOrUnconnectedControlWritesNothing)
{
    CTypedParam param(1, 0, 10, 3);
    CParamControl control(&param);
    CControlLog log(control, param);

    control.Enable(false);
    // Both this write and the reset are dropped while disabled: they would have given 10 and 0,
    // but the value stays 3.
    control.SetPosition(1);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 3);
    control.BeginCapture();
    EXPECT_EQ(log.Take(), "begin param-begin") << "the gesture does not ask the enabled state";
    control.EndCapture();
    log.Take();

    control.Enable(true);
    // The default is the minimum, 0, so this changes the value from 3. Its "position value" stays
    // in the log until the last check of the test.
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 0);

    control.Disconnect();
    EXPECT_EQ(control.GetWritableCaptureObject(), nullptr);
    control.SetPosition(1);
    // Unconnected, the control still opens its own gesture, which adds "begin" to the log without
    // a "param-begin".
    control.BeginCapture();
    EXPECT_EQ(param.GetValue(), 0);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(log.Take(), "position value begin");
}

TEST(CParamControl, FineModeRefinesDiscretePositionsWhereTheTypeAllows)
{
    CTypedParam real(2, 0, 1, 0);
    CParamControl fine(&real);
    fine.SetPositionsCount(11);
    fine.EnableFineMode(true);
    // Fine mode splits each of the 10 steps between 11 positions by the factor, here 10 before one
    // is set: 10 * 10 + 1 = 101. Factor 4 gives 10 * 4 + 1 = 41.
    EXPECT_EQ(fine.GetPositionsCount(), 101);
    fine.SetFineModeFactor(4);
    EXPECT_EQ(fine.GetPositionsCount(), 41) << "a new factor recomputes the count";
    fine.EnableFineMode(false);
    EXPECT_EQ(fine.GetPositionsCount(), 11);
    // Factors below 1 are raised to 1, which leaves the steps undivided.
    fine.SetFineModeFactor(0);
    EXPECT_EQ(fine.GetFineModeFactor(), 1);

    // 10 * 1000000000 + 1 does not fit in 32 bits, so the count stops at the largest value.
    fine.SetFineModeFactor(1000000000);
    fine.EnableFineMode(true);
    EXPECT_EQ(fine.GetPositionsCount(), std::numeric_limits<std::int32_t>::max()) << "saturated, not overflowed";

    CTypedParam integer(1, 0, 10, 0);
    CParamControl refused(&integer);
    // An integer has no values between its steps, so the request is refused and the natural count
    // of 0..10 remains.
    refused.EnableFineMode(true);
    EXPECT_FALSE(refused.IsFineModeEnabled());
    EXPECT_EQ(refused.GetPositionsCount(), 11);

    CParamControl continuous(&real);
    continuous.EnableFineMode(true);
    EXPECT_TRUE(continuous.IsFineModeEnabled()) << "a continuous control keeps the flag";
    // -1 stands for a continuous control, which has no steps to divide.
    EXPECT_EQ(continuous.GetPositionsCount(), -1);
}

TEST(CParamViewer, FollowsTheObjectItIsConnectedTo)
{
    CTypedParam first(2, 0, 10, 5);
    CTypedParam second(1, 0, 4, 1);
    CParamViewer viewer;
    CEventLog log;
    log.Listen(viewer.GetPositionChangedEvent(), "position");
    log.Listen(viewer.GetParamInfoChangedEvent(), "info");

    EXPECT_EQ(viewer.GetPosition(), 0.0);
    viewer.Connect(&first);
    EXPECT_EQ(viewer.GetPosition(), 0.5);
    EXPECT_EQ(log.Take(), "position info");
    viewer.Connect(&second);
    // Value 1 on 0..4 is 1 / 4, and the whole numbers 0 to 4 give five positions.
    EXPECT_EQ(viewer.GetPosition(), 0.25);
    EXPECT_EQ(viewer.GetPositionsCount(), 5);
    first.SetValue(10);
    EXPECT_EQ(log.Take(), "position info") << "the first object is left";
    viewer.SetReversed(true);
    EXPECT_EQ(viewer.GetPosition(), 0.75) << "a config change moves the position";

    viewer.Disconnect();
    second.SetValue(4);
    EXPECT_EQ(viewer.GetCaptureObject(), nullptr);
    // The last position is kept. Had the viewer still followed, value 4 on the reversed axis would
    // have moved it to 0.
    EXPECT_EQ(viewer.GetPosition(), 0.75);
}

} // namespace
