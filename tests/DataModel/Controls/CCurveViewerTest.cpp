/*
 * Checks how curve and surface viewers turn a captured function into screen positions through one
 * configuration per axis, and which events they raise on the way. A viewer hands its axes the
 * descriptions of the connected object, so an edit to an axis comes back as an event of the viewer
 * itself. The tests connect, change an axis or the object, and then compare the named events or
 * the mapped position.
 */
#include "Zorvik/DataModel/Controls/CCurveViewer.h"
#include "Zorvik/DataModel/Controls/CSurfaceViewer.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"

#include "EventLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Controls;
using namespace Zorvik::DataModel::Objects;

namespace {

// y = x with both axes over 0..1.
struct CIdentityCurve : CCaptureCurve {
    CIdentityCurve()
    {
        GetWritableInfo().SetXInfo(CParamInfo(2, 0, 1));
        GetWritableInfo().SetYInfo(CParamInfo(2, 0, 1));
    }
};

// Takes the interface, so it records what a user of any curve viewer can observe. It must be
// destroyed before the viewer, which declaring it afterwards ensures.
struct CCurveLog : CEventLog {
    explicit CCurveLog(ICurveViewer& viewer)
    {
        Listen(viewer.GetChangedEvent(), "changed");
        Listen(viewer.GetConfigChangedEvent(), "config");
        Listen(viewer.GetZoomChangedEvent(), "zoom");
        Listen(viewer.GetBeginCaptureEvent(), "begin");
        Listen(viewer.GetEndCaptureEvent(), "end");
    }
};

TEST(CCurveViewer, ConnectingAndChangingAnAxisRaiseTheirEventsInOrder)
{
    CIdentityCurve curve;
    CCurveViewer viewer;
    CCurveLog log(viewer);

    EXPECT_EQ(viewer.GetCurvePosition(0.25, true), 0.0) << "unconnected";
    // Two axes take their descriptions, giving "config changed" twice, and connecting ends with
    // one more "changed" of its own.
    viewer.Connect(&curve);
    EXPECT_EQ(log.Take(), "config changed config changed changed");

    // The axis reports its zoom first and then its configuration; the viewer's own "changed" comes
    // last.
    viewer.GetXConfig().SetZoom(2);
    EXPECT_EQ(log.Take(), "zoom config changed");
    viewer.SetVertical(true);
    viewer.SetVertical(true);
    EXPECT_EQ(log.Take(), "config changed");

    curve.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    curve.EndCapture();
    EXPECT_EQ(log.Take(), "begin end");
}

TEST(CCurveViewer, MapsTheCurveThroughBothAxes)
{
    CIdentityCurve curve;
    CCurveViewer viewer(&curve);
    viewer.GetYConfig().SetReversed(true);
    // The curve gives y = 0.25, and the reversed y axis shows it at 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(viewer.GetCurvePosition(0.25, true), 0.75);
    // Three positions lie at 0, 0.5 and 1, so 0.3 snaps to 0.5. The reversed y axis leaves 0.5
    // where it is.
    viewer.GetXConfig().SetPositionsCount(3);
    EXPECT_DOUBLE_EQ(viewer.GetCurvePosition(0.3, true), 0.5) << "x snaps to 0.5 of 3 positions";
}

TEST(CCurveViewer, DisconnectingLeavesTheAxesSilently)
{
    CIdentityCurve curve;
    CCurveViewer viewer(&curve);
    CCurveLog log(viewer);
    viewer.Disconnect();
    EXPECT_EQ(viewer.GetXConfig().GetParamInfo(), nullptr);
    EXPECT_EQ(viewer.GetYConfig().GetParamInfo(), nullptr);
    // Edits to the curve's description and its gesture would both reach the log if the viewer or
    // an axis were still listening.
    curve.GetWritableInfo().SetXInfo(CParamInfo(1, 0, 4));
    curve.BeginCapture();
    EXPECT_EQ(log.Take(), "");
    EXPECT_FALSE(viewer.IsCaptured());
}

TEST(CSurfaceViewer, MapsTheSurfaceThroughItsThreeAxes)
{
    CCaptureSurface surface(new Zorvik::Math::CConstantBinaryFunction(0.5));
    surface.GetWritableInfo().SetZInfo(CParamInfo(2, 0, 2));
    CSurfaceViewer viewer;
    CEventLog log;
    log.Listen(viewer.GetChangedEvent(), "changed");
    log.Listen(viewer.GetConfigChangedEvent(), "config");
    log.Listen(viewer.GetZoomChangedEvent(), "zoom");

    viewer.Connect(&surface);
    EXPECT_EQ(log.Take(), "config changed config changed config changed") << "no final changed";
    // The function is 0.5 everywhere, so x and y do not matter: on the z range 0..2 it lies at 0.5
    // / 2 = 0.25.
    EXPECT_DOUBLE_EQ(viewer.GetSurfacePosition(0.1, 0.9, true), 0.25);
    // Zoom 4 shows the lowest quarter of the z range, so the former 0.25 is now the top edge, 1.0.
    viewer.GetZConfig().SetZoom(4);
    EXPECT_EQ(log.Take(), "zoom config changed");
    EXPECT_DOUBLE_EQ(viewer.GetSurfacePosition(0.1, 0.9, true), 1.0);

    viewer.Disconnect();
    EXPECT_EQ(viewer.GetZConfig().GetParamInfo(), nullptr);
    EXPECT_EQ(viewer.GetSurfacePosition(0.1, 0.9, true), 0.0);
    EXPECT_EQ(log.Take(), "");
}

} // namespace
