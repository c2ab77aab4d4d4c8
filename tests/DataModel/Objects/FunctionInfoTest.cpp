/*
 * Checks where curve and surface descriptions take their default function from. While none is set,
 * it is a constant at the default of the value axis, y for a curve and z for a surface, and it
 * follows that axis. Setting a default on a curve, or copying a curve description, makes the
 * default explicit, and later axis changes leave it alone.
 */
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/Math/CConstantFunction.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Objects;

namespace {

CParamInfo AxisWithDefault(double value)
{
    // The range is wide enough to hold every default that the tests pass.
    return CParamInfo(2, -100, 100, value);
}

} // namespace

TEST(CCurveInfo, DefaultsToAConstantAtTheYAxisDefault)
{
    CCurveInfo curve;
    EXPECT_EQ(curve.GetDefaultValue().Evaluate(3), 0);
    curve.SetYInfo(AxisWithDefault(4));
    EXPECT_EQ(curve.GetDefaultValue().Evaluate(3), 4) << "rebuilt after the axis changed";
    curve.SetXInfo(AxisWithDefault(9));
    EXPECT_EQ(curve.GetDefaultValue().Evaluate(3), 4) << "the x axis is no value axis";

    curve.SetDefaultValue(Zorvik::Math::CConstantFunction(-1));
    curve.SetYInfo(AxisWithDefault(5));
    EXPECT_EQ(curve.GetDefaultValue().Evaluate(0), -1) << "an explicit default stays";
    // The argument refers to the function being replaced, so it must stay alive until its copy has
    // been made.
    curve.SetDefaultValue(curve.GetDefaultValue());
    EXPECT_EQ(curve.GetDefaultValue().Evaluate(0), -1) << "set to itself";
}

TEST(CCurveInfo, CopiesTurnTheDefaultIntoAnExplicitOne)
{
    CCurveInfo source("source", "");
    source.SetYInfo(AxisWithDefault(2));
    CCurveInfo copy;
    copy.CopyFrom(static_cast<const IConstCurveInfo&>(source));
    EXPECT_STREQ(copy.GetName(), "source");
    EXPECT_EQ(copy.GetYInfo().GetDefaultValue(), 2);
    // A default still derived from the axis would now evaluate to 7; the 2 shows that the copy
    // holds a function of its own.
    dynamic_cast<CParamInfo&>(copy.GetYInfo()).SetDefaultValue(7);
    EXPECT_EQ(copy.GetDefaultValue().Evaluate(0), 2) << "the copied default is explicit";

    copy.CopyFrom(static_cast<const IConstCurveInfo&>(copy));
    EXPECT_EQ(copy.GetDefaultValue().Evaluate(0), 2) << "copying from itself";
}

TEST(CSurfaceInfo, DefaultsToAConstantAtTheValueAxisDefault)
{
    CSurfaceInfo surface;
    surface.SetZInfo(AxisWithDefault(6));
    EXPECT_EQ(surface.GetDefaultValue().Evaluate(1, 2), 6) << "z is the value axis";
    surface.SetYInfo(AxisWithDefault(3));
    // The y axis, which decides a curve's default, is only an input here, so its 3 must not
    // replace the 6.
    EXPECT_EQ(surface.GetDefaultValue().Evaluate(1, 2), 6) << "an input axis changes nothing";

    const CSurfaceInfo copy(surface);
    EXPECT_EQ(copy.GetYInfo().GetDefaultValue(), 3);
    EXPECT_EQ(copy.GetZInfo().GetDefaultValue(), 6);
    EXPECT_EQ(copy.GetDefaultValue().Evaluate(0, 0), 6);
}
