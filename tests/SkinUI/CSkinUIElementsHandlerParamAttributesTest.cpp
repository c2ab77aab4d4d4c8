/*
 * Checks how attributes configure the binding between a parameter and a control or viewer, and how
 * that binding is published under the element's id. The readers take a prefix, which selects the
 * attributes of one axis and also becomes part of the published name. A published setting works in
 * both directions: a change of the control raises the parameter's event, and a write to the
 * parameter reaches the control. Captures begun on a control are also passed on to the skin's
 * data.
 */
#include "SkinUI/CHandlerFixture.h"

#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CParamViewer.h"
#include "Zorvik/DataModel/Controls/CSurfaceViewer.h"

#include "DataModel/Controls/TypedParam.h"
#include "NotificationCounter.h"

#include <climits>

namespace {

using Zorvik::DataModel::Controls::CParamControl;
using Zorvik::DataModel::Controls::CParamViewer;

class ParamAttributes : public CHandlerFixture {
protected:
    // The skin lets go of the controls' gestures before the controls go.
    ~ParamAttributes() override { host.skinData.Clear(); }

    // The range is 0 to 20, so position 1.0 writes 20 and a value of 10 reads as position 0.5;
    // both are relied on below.
    CTypedParam param{1, 0.0, 20.0, 5.0};
    CParamControl control{&param};
    CParamControl xControl{&param};
};

TEST_F(ParamAttributes, TheBindingTakesItsSettingsAndMinusOneKeepsItsPositionsCount)
{
    // Taken before the read, because a count of -1 must leave exactly this number in place.
    const int natural = control.GetPositionsCount();
    // "False" with a capital is not recognised as false, so the parameter curve stays in use; the
    // lower-case word in the second read turns it off.
    ASSERT_TRUE(handler.ReadParamControlAttributes(
        control, Attributes({{"positions_count", "-1"}, {"zoom", "4"}, {"offset", "0.5"}, {"reverse", "true"},
                             {"scale", "log"}, {"use_parameter_curve", "False"}}),
        nullptr));
    EXPECT_EQ(control.GetPositionsCount(), natural);
    EXPECT_EQ(control.GetZoom(), 4.0);
    EXPECT_EQ(control.GetOffset(), 0.5);
    EXPECT_TRUE(control.IsReversed());
    EXPECT_TRUE(control.IsLogScale());
    EXPECT_TRUE(control.IsParameterCurveUsed());
    // Each read sets the whole binding: reverse was true and is not given here, so it goes back to
    // false instead of keeping its earlier value.
    handler.ReadParamControlAttributes(
        control, Attributes({{"positions_count", "7"}, {"zoom", "nan"}, {"use_parameter_curve", "false"}}), nullptr);
    EXPECT_EQ(control.GetPositionsCount(), 7);
    EXPECT_EQ(control.GetZoom(), 1.0) << "the default, not NaN";
    EXPECT_FALSE(control.IsReversed());
    EXPECT_FALSE(control.IsParameterCurveUsed());
}

TEST_F(ParamAttributes, PrefixedAttributesReachTheirAxisOnly)
{
    Zorvik::DataModel::Controls::CCurveViewer curve;
    ASSERT_TRUE(handler.ReadOrientationAttribute(curve, Attributes({{"x_zoom", "3"}, {"orientation", "vertical"}}), nullptr));
    EXPECT_EQ(curve.GetXConfig().GetZoom(), 3.0);
    EXPECT_EQ(curve.GetYConfig().GetZoom(), 1.0);
    EXPECT_TRUE(curve.IsVertical());
    // Orientation is an exact word too, so "Vertical" puts the viewer back to horizontal.
    handler.ReadOrientationAttribute(curve, Attributes({{"orientation", "Vertical"}}), nullptr);
    EXPECT_FALSE(curve.IsVertical());

    Zorvik::DataModel::Controls::CSurfaceViewer surface;
    // The prefix goes before the axis letter. With "s_", s_z_offset sets the Z axis to 0.25 and
    // the plain z_offset of 0.75 is ignored.
    ASSERT_TRUE(handler.ReadXYZParamControlAttributes(surface, Attributes({{"s_z_offset", "0.25"}, {"z_offset", "0.75"}}),
                                                      "s_"));
    EXPECT_EQ(surface.GetZConfig().GetOffset(), 0.25);
    EXPECT_EQ(surface.GetXConfig().GetOffset(), 0.0);
}

TEST_F(ParamAttributes, TheFineRatioReachesTheControlAndItsGesturesTheSkin)
{
    // A ratio of 0 is raised to 1, and a missing ratio gives 10.
    handler.ReadFineRatioAttribute(control, Attributes({{"fine_ratio", "0"}}), nullptr);
    EXPECT_EQ(control.GetFineModeFactor(), 1);
    handler.ReadFineRatioAttribute(control, Attributes({}), nullptr);
    EXPECT_EQ(control.GetFineModeFactor(), 10);

    CNotificationCounter begun;
    // The listener sits on the skin's event, not on the control's, so a count of 1 shows that
    // reading the fine ratio linked the two.
    host.skinData.GetBeginCaptureEvent()->AddListener(&begun);
    control.BeginCapture();
    control.EndCapture();
    host.skinData.GetBeginCaptureEvent()->RemoveListener(&begun);
    EXPECT_EQ(begun.count, 1);
}

TEST_F(ParamAttributes, TheExposedSettingsFollowTheBinding)
{
    Use({"k.zoom", "k.positions_count", "k.offset", "k.value", "k.reverse", "p.x_zoom", "p.x_value"});
    ASSERT_TRUE(handler.ReadFineRatioAttribute(control, Attributes({{"id", "k"}, {"zoom", "2"}}), nullptr));
    // Kept before the value is moved further down, since the default of k.value is the position at
    // the time of the read.
    const double position = control.GetPosition();
    Zorvik::DataModel::Objects::ICaptureParam* zoom = Param("k.zoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetInfo().GetMin(), 1.0);
    EXPECT_EQ(zoom->GetInfo().GetMax(), 10.0);
    EXPECT_EQ(zoom->GetInfo().GetDefaultValue(), 2.0);
    CNotificationCounter zoomed;
    zoom->GetValueChangedEvent()->AddListener(&zoomed);
    // Changed on the control itself: the parameter has to report it once and return the new zoom.
    control.SetZoom(5.0);
    EXPECT_EQ(zoomed.count, 1);
    EXPECT_EQ(zoom->GetValue(), 5.0);
    zoom->GetValueChangedEvent()->RemoveListener(&zoomed);
    zoom->SetValue(1.0);
    EXPECT_EQ(control.GetZoom(), 1.0);

    Zorvik::DataModel::Objects::ICaptureParam* count = Param("k.positions_count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetInfo().GetMax(), static_cast<double>(INT_MAX));
    EXPECT_EQ(count->GetInfo().GetDefaultValue(), control.GetZoomedPositionsCount());
    ASSERT_NE(Param("k.reverse"), nullptr);

    // The exposed value is the control's position, its gestures the control's own.
    Zorvik::DataModel::Objects::ICaptureParam* value = Param("k.value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetInfo().GetDefaultValue(), position);
    // A capture begun through the parameter captures the control, and position 1.0 then writes the
    // top of the range, 20.
    value->BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    value->SetValue(1.0);
    value->EndCapture();
    EXPECT_EQ(param.GetValue(), 20.0);

    // Published names are built from id, prefix and property, here p.x_zoom. x_max_zoom raises the
    // upper bound from the 10 seen for k.zoom to 50.
    ASSERT_TRUE(handler.ReadFineRatioAttribute(xControl, Attributes({{"id", "p"}, {"x_zoom", "3"}, {"x_max_zoom", "50"}}), "x_"));
    ASSERT_NE(Param("p.x_zoom"), nullptr);
    EXPECT_EQ(Param("p.x_zoom")->GetInfo().GetMax(), 50.0);
    EXPECT_NE(Param("p.x_value"), nullptr);
}

TEST_F(ParamAttributes, AMeterExposesItsPositionOnlyWhenNamed)
{
    CParamViewer viewer(&param);
    Use({"m.value"});
    // A name the skin does not use is no failure: the call returns true and publishes nothing.
    ASSERT_TRUE(handler.ExposeValueProperty(viewer, Attributes({{"id", "n"}})));
    EXPECT_FALSE(Exists("n.value"));
    ASSERT_TRUE(handler.ExposeValueProperty(viewer, Attributes({{"id", "m"}})));
    EXPECT_EQ(Param("m.value"), nullptr) << "read-only";
    Zorvik::DataModel::Objects::IConstCaptureParam* value = ConstParam("m.value");
    ASSERT_NE(value, nullptr);
    // The viewer's position follows the parameter, so 10 in a range of 0 to 20 reads as 0.5.
    param.SetValue(10.0);
    EXPECT_EQ(value->GetValue(), viewer.GetPosition());
    EXPECT_EQ(value->GetValue(), 0.5);
}

} // namespace
