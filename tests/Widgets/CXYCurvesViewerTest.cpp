/*
 * Checks the plot of one curve against another, both sampled at the same t. Each test builds an
 * XYPlot, changes its settings, then draws into a bitmap to read pixels or onto a recording
 * surface to read its log. The test curves count their evaluations, which shows how many points
 * were sampled even where nothing can be seen.
 */
#include "Zorvik/DataModel/GUIWidgets/CXYCurvesViewer.h"

#include "NotificationCounter.h"
#include "Widgets/RecordingSurface.h"
#include "Widgets/SolidImages.h"
#include "Widgets/TestCurves.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DSize;

namespace {

// A red, not anti-aliased plot of two test curves.
struct XYPlot {
    XYPlot(std::function<double(double)> fx, std::function<double(double)> fy, C2DSize size) : x(fx), y(fy)
    {
        graphics().SetColor(Zorvik::Graphics::CRGBColor(255, 0, 0));
        graphics().SetSize(size);
    }
    CXYCurvesGraphics& graphics() { return widget.GetXYGraphics(); }
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> Picture() { return DrawnPicture(graphics(), graphics().GetSize()); }

    // The widget takes the addresses of both curves, so they are declared first and outlive it.
    CTestCurve x;
    CTestCurve y;
    CXYCurvesViewer widget{&x.curve, &y.curve};
};

double Identity(double t) { return t; }

} // namespace

TEST(CXYCurvesViewer, TheCurveOfXEqualToYIsTheDiagonalFromTheBottomLeftPixel)
{
    XYPlot plot(Identity, Identity, {100, 100});
    plot.graphics().SetGraphStyle(CXYCurvesGraphics::kCurve);
    auto picture = plot.Picture();
    // The points are pixel corners: cairo lights the pixels just above the corner-to-corner line.
    for (int i : {0, 50, 98})
        EXPECT_EQ(PixelOf(*picture, i, 98 - i), Solid::kRed) << i;
    EXPECT_EQ(PixelOf(*picture, 20, 20), Solid::kNone);
    EXPECT_EQ(plot.x.function.evaluations, 1024) << "the default count";
    EXPECT_EQ(plot.y.function.evaluations, 1024);

    plot.graphics().SetPositionsCount(2);
    CRecordingSurface surface({100, 100});
    plot.graphics().Draw(surface);
    // The log gives the extents of the stroke, the same box for either diagonal; the pixels above
    // settle the direction.
    EXPECT_EQ(surface.log, "R/0,0-99,99") << "one segment from (0, 99) to (99, 0)";
}

TEST(CXYCurvesViewer, DotsAreSquaresOfTheLineWidth)
{
    XYPlot plot([](double) { return 0.5; }, [](double) { return 0.5; }, {21, 21});
    plot.graphics().SetLineWidth(3);
    auto picture = plot.Picture();
    // Both coordinates are 0.5 * (21 - 1) = 10, and the square of width 3 covers pixels 8 to 10.
    EXPECT_EQ(Runs(*picture, false, 9), ".0-7 R8-10 .11-20") << "around the point (10, 10)";
    EXPECT_EQ(Runs(*picture, true, 9), ".0-7 R8-10 .11-20");
    EXPECT_EQ(Runs(*picture, false, 11), ".0-20");
}

TEST(CXYCurvesViewer, CountsBelowTwoDrawNothingAndHugeCountsAreLimited)
{
    struct Case {
        int count;
        int stored;
        int evaluations;
    };
    // A count of 1 is stored as given yet samples nothing, while INT_MAX is already cut to 65536
    // when read back.
    for (const Case& c : {Case{1, 1, 0}, Case{0, 0, 0}, Case{2, 2, 2}, Case{INT_MAX, 65536, 65536}}) {
        XYPlot plot(Identity, Identity, {50, 50});
        plot.graphics().SetPositionsCount(c.count);
        EXPECT_EQ(plot.graphics().GetPositionsCount(), c.stored) << c.count;
        plot.Picture();
        EXPECT_EQ(plot.x.function.evaluations, c.evaluations) << c.count;
    }
}

TEST(CXYCurvesViewer, PointsThatAreNotFiniteLieBeyondTheEdgesAndAMissingCurveDrawsNothing)
{
    XYPlot plot([](double t) { return t < 0.5 ? std::numeric_limits<double>::quiet_NaN() : 0.5; },
                [](double) { return 0.5; }, {21, 21});
    // Eleven positions put t at tenths from 0 to 1: five are NaN, and the other six share the dot
    // at (10, 10).
    plot.graphics().SetPositionsCount(11);
    plot.graphics().SetLineWidth(3);
    EXPECT_EQ(Runs(*plot.Picture(), false, 9), ".0-7 R8-10 .11-20") << "only the points of t from 0.5";

    plot.widget.GetYCurveViewer().Disconnect();
    EXPECT_EQ(Runs(*plot.Picture(), false, 9), ".0-20");
}

TEST(CXYCurvesViewer, ExtraPixelsFollowTheValueAxesOfBothCurves)
{
    XYPlot plot(Identity, Identity, {100, 50});
    CNotificationCounter extraPixels;
    plot.graphics().GetExtraPixelsChangedEvent().AddListener(&extraPixels);
    plot.widget.GetXCurveViewer().GetYConfig().SetZoom(2);
    plot.widget.GetYCurveViewer().GetYConfig().SetZoom(3);
    plot.widget.GetXCurveViewer().GetXConfig().SetZoom(4);
    // A zoom z adds size * (z - 1): 100 * (2 - 1) across and 50 * (3 - 1) down. The zoom on the X
    // curve's own X axis adds nothing, yet it counts as the third event.
    EXPECT_EQ(plot.graphics().GetXExtraPixels(), 100.0);
    EXPECT_EQ(plot.graphics().GetYExtraPixels(), 100.0);
    EXPECT_EQ(extraPixels.count, 3);
    plot.graphics().GetExtraPixelsChangedEvent().RemoveListener(&extraPixels);
}
