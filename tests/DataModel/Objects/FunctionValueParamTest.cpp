/*
 * Checks parameters whose value is computed: a curve evaluated at one input, or a surface
 * evaluated at two. The computed parameter listens to its sources, so a new input value or a new
 * function shows up as its own value change, and its description follows the value axis of the
 * function. Captures of the sources are merged into one gesture, from the first begin to the last
 * end. Without a needed source it shows the default of that axis.
 */
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureCurveValueParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Zorvik/Math/TBinaryFunction.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Objects;

namespace {

// y = slope * x.
class CSlope : public virtual Zorvik::Math::IFunction {
public:
    explicit CSlope(double slope) : m_slope(slope) {}
    double Evaluate(double x) const override { return m_slope * x; }
    // The curve stores a clone of what SetValue receives, so the slope has to travel along for the
    // clone to give the same results.
    IFunction* Clone() const override { return new CSlope(m_slope); }
    const char* GetTypeGUID() const override { return "{slope}"; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream&) override { return true; }

private:
    double m_slope;
};

// A parameter over 0 to 10 at the given value.
struct CInput : CCaptureParam {
    explicit CInput(double value)
    {
        // The maximum goes first because SetValue clamps against the range in force at that
        // moment.
        GetWritableInfo().SetMax(10);
        SetValue(value);
    }
};

// Counts begins and ends of one object's gestures.
struct CGestureCounter {
    explicit CGestureCounter(Zorvik::Core::IConstCapture& capture)
    {
        // The members are registered by address, so the counter must not be copied or moved while
        // it listens.
        capture.GetBeginCaptureEvent()->AddListener(&begins);
        capture.GetEndCaptureEvent()->AddListener(&ends);
    }
    CNotificationCounter begins;
    CNotificationCounter ends;
};

} // namespace

TEST(CCaptureCurveValueParam, EvaluatesTheCurveAtTheInput)
{
    CCaptureCurve curve(new CSlope(2), 1);
    CInput x(0.25);
    CCaptureCurveValueParam value(&curve, &x);
    EXPECT_EQ(value.GetValue(), 0.5);

    CNotificationCounter changes;
    value.GetValueChangedEvent()->AddListener(&changes);
    x.SetValue(0.3);
    EXPECT_EQ(changes.count, 1);
    // 2 * 0.3 is subject to rounding, hence the tolerant comparison; 2 * 0.25 above is exact.
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.6);
    // The input stays at 0.3, so only the new slope moves the result, from 0.6 to 0.9.
    curve.SetValue(CSlope(3));
    EXPECT_EQ(changes.count, 2) << "a new curve is a change too";
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.9);

    value.Disconnect();
    x.SetValue(0.4);
    EXPECT_EQ(changes.count, 2) << "no longer following";
}

TEST(CCaptureCurveValueParam, ShowsTheDefaultWhileASourceIsMissing)
{
    CCaptureCurveValueParam alone;
    EXPECT_EQ(alone.GetValue(), 0);

    CCaptureCurve curve(new CSlope(2), 1);
    curve.GetWritableInfo().SetYInfo(CParamInfo(2, -5, 5, 3, "gain"));
    // With no input there is nothing to evaluate the curve at, so its slope plays no part and the
    // 3 comes from the axis set above.
    CCaptureCurveValueParam withoutX(&curve, nullptr);
    EXPECT_EQ(withoutX.GetValue(), 3) << "the default of the curve's y axis";
    EXPECT_STREQ(withoutX.GetInfo().GetName(), "gain");

    // The axis is changed after the parameter was built, so a description copied once at
    // construction would still show "gain" and -5.
    curve.GetWritableInfo().SetYInfo(CParamInfo(2, -9, 9, 1, "level"));
    EXPECT_EQ(withoutX.GetInfo().GetMin(), -9) << "follows the curve's description";
    EXPECT_STREQ(withoutX.GetInfo().GetName(), "level");
}

TEST(CCaptureCurveValueParam, OverlappingGesturesMakeOne)
{
    CCaptureCurve curve(new CSlope(2), 1);
    CInput x(1);
    CCaptureCurveValueParam value(&curve, &x);
    CGestureCounter gestures(value);

    x.BeginCapture();
    // The number of captured sources goes 1, 2, 1, 0 through these calls. Only the step from 0 to
    // 1 begins the gesture and only the step back to 0 ends it.
    curve.BeginCapture();
    x.EndCapture();
    EXPECT_TRUE(value.IsCaptured()) << "the curve is still edited";
    EXPECT_EQ(gestures.ends.count, 0);
    curve.EndCapture();
    EXPECT_FALSE(value.IsCaptured());
    EXPECT_EQ(gestures.begins.count, 1);
    EXPECT_EQ(gestures.ends.count, 1);
}

TEST(CCaptureCurveValueParam, ASourceLetGoEndsItsGesture)
{
    CCaptureCurve curve(new CSlope(2), 1);
    CInput x(1), other(2);
    CCaptureCurveValueParam value(&curve, &x);
    CGestureCounter gestures(value);
    x.BeginCapture();
    // The swap has to end the gesture itself: the later EndCapture of x is no longer heard, so the
    // parameter would otherwise stay captured for good.
    value.SetXParam(&other);
    EXPECT_FALSE(value.IsCaptured());
    EXPECT_EQ(gestures.ends.count, 1);
    x.EndCapture();
    EXPECT_EQ(gestures.ends.count, 1) << "the old source is no longer followed";
    // The slope 2 at the new input 2 gives 4, where the old input would give 2.
    EXPECT_EQ(value.GetValue(), 4);
}

TEST(CCaptureSurfaceValueParam, EvaluatesTheSurfaceAtBothInputs)
{
    using Sum = Zorvik::Math::TBinaryFunction<&Zorvik::Math::FunctionsLibrary::Sum>;
    // GetInstance returns a shared function, so the surface is given a clone of its own.
    CCaptureSurface surface(Sum::GetInstance()->Clone(), 1);
    surface.GetWritableInfo().SetZInfo(CParamInfo(2, 0, 20, 0, "z"));
    CInput x(1), y(2);
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    EXPECT_EQ(value.GetValue(), 3);
    EXPECT_STREQ(value.GetInfo().GetName(), "z") << "described by the z axis";

    CGestureCounter gestures(value);
    y.BeginCapture();
    x.BeginCapture();
    surface.BeginCapture();
    // The sources end in the order they began, so each end but the last finds another source still
    // captured.
    y.EndCapture();
    x.EndCapture();
    surface.EndCapture();
    EXPECT_EQ(gestures.begins.count, 1);
    EXPECT_EQ(gestures.ends.count, 1);

    value.SetYParam(nullptr);
    // The sum is no longer evaluated; 0 is the default given to the z axis above.
    EXPECT_EQ(value.GetValue(), 0) << "an input missing";
}
