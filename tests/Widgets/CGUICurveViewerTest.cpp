/*
 * Paints curve graphs from known functions and checks how often the function was evaluated, which
 * pixels turned red and when a redraw was asked for. The fixture owns a test curve and the widget
 * bound to it; a paint goes through the graphics object, which samples the curve and draws into a
 * bitmap or a recording surface. Evaluation counts have to be reset just before the paint they
 * measure. Expected rows follow from the top row being 0, so a value of 0 lies on row 99 of a
 * graph 100 pixels high.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveViewer.h"

#include "NotificationCounter.h"
#include "Widgets/RecordingSurface.h"
#include "Widgets/RectangleLog.h"
#include "Widgets/SolidImages.h"
#include "Widgets/TestCurves.h"
#include "Zorvik/Graphics/DrawShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A red, not anti-aliased curve graph of 100 x 100 pixels on a test curve.
struct CurveGraph {
    explicit CurveGraph(std::function<double(double)> f = [](double x) { return x; }, C2DSize size = {100, 100})
        : test(std::move(f))
    {
        // Pure red is what Red() and the "R" in the run texts look for.
        widget.GetCurveGraphics().SetColor(Zorvik::Graphics::CRGBColor(255, 0, 0));
        widget.GetCurveGraphics().SetSize(size);
    }
    CCurveGraphics& graphics() { return widget.GetCurveGraphics(); }
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> Picture() { return DrawnPicture(graphics(), graphics().GetSize()); }
    // Evaluations of one paint.
    int Evaluations()
    {
        // Reset first, so evaluations from setting up or from earlier paints don't count.
        test.function.evaluations = 0;
        Picture();
        return test.function.evaluations;
    }

    // Declared before the widget, which holds a pointer to the curve, so the curve is built first
    // and destroyed last.
    CTestCurve test;
    CGUICurveViewer widget{&test.curve};
};

// Compares the whole pixel, alpha included. A blended edge pixel doesn't count as red, which is
// why the graphs are drawn without anti-aliasing.
bool Red(const Zorvik::Graphics::CDIBBitmap& picture, int x, int y)
{
    return PixelOf(picture, x, y) == Solid::kRed;
}

} // namespace

TEST(CGUICurveViewer, SamplesFollowThePositionsCountOrTheSampleRate)
{
    struct Case {
        const char* what;
        float sampleRate;
        int positionsCount; // 0: none set
        int evaluations;
    };
    // At rate 0.5 the samples lie at x 0, 2 .. 98, which is 50, and the closing point makes 51. At
    // rate 64 there are 64 * 99 + 1 samples from 0 to 99, and 32 more reach half a pixel further,
    // to 99.5: 6369 in all.
    const Case cases[] = {
        {"one per pixel: x 0 .. 99, no closing point", 1.0f, 0, 100},
        {"every other pixel, and the closing point at 99", 0.5f, 0, 51},
        {"two positions: their two samples", 1.0f, 2, 2},
        {"eleven positions", 1.0f, 11, 11},
        {"one position draws nothing", 1.0f, 1, 0},
        {"a rate above 64 takes 64, up to one step past the clip", 1000.0f, 0, 64 * 99 + 32 + 1},
        {"rate 0 draws nothing", 0.0f, 0, 0},
        {"a negative rate draws nothing", -1.0f, 0, 0},
        {"an infinite rate draws nothing", std::numeric_limits<float>::infinity(), 0, 0},
        {"a rate that is not a number draws nothing", std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        CurveGraph graph;
        graph.graphics().SetSampleRate(c.sampleRate);
        // For 0 the configuration isn't touched at all, so the sample rate alone decides.
        if (c.positionsCount != 0)
            graph.widget.GetCurveViewer().GetXConfig().SetPositionsCount(c.positionsCount);
        EXPECT_EQ(graph.Evaluations(), c.evaluations) << c.what;
    }
}

TEST(CGUICurveViewer, TheLineRunsFromTheBottomLeftToTheTopRightThroughPixelCentres)
{
    CurveGraph graph;
    auto picture = graph.Picture();
    EXPECT_TRUE(Red(*picture, 0, 99));
    // Column x meets row 99 - x on this graph: 50 gives 49 and 98 gives 1.
    EXPECT_TRUE(Red(*picture, 50, 49));
    EXPECT_TRUE(Red(*picture, 98, 1));
    EXPECT_FALSE(Red(*picture, 50, 20));

    // Since the function is linear, two samples must give the same line as a hundred.
    graph.widget.GetCurveViewer().GetXConfig().SetPositionsCount(2);
    picture = graph.Picture();
    EXPECT_TRUE(Red(*picture, 50, 49)) << "one straight segment between the ends";
    EXPECT_TRUE(Red(*picture, 98, 1));
}

TEST(CGUICurveViewer, AVerticalGraphSamplesDownwardAndPlotsToTheRight)
{
    CurveGraph graph([](double x) { return x; }, {50, 100});
    graph.widget.GetCurveViewer().SetVertical(true);
    auto picture = graph.Picture();
    EXPECT_TRUE(Red(*picture, 1, 1));
    EXPECT_TRUE(Red(*picture, 48, 98));
    // Half way down, row 50 of 0 .. 99 is 50 / 99 of the range, and times 49 that is 24.7, so
    // column 25.
    EXPECT_TRUE(Red(*picture, 25, 50));
    // The top right corner is where a horizontal graph would end; it must stay empty here.
    EXPECT_FALSE(Red(*picture, 49, 0));
}

TEST(CGUICurveViewer, PointsThatAreNotFiniteLieBeyondTheTopOrTheBottom)
{
    struct Case {
        double value;
        int leavingRow;
    };
    for (const Case& c : {Case{kInfinity, 0}, Case{-kInfinity, 99}, Case{kNaN, 99}}) {
        // The jump falls between two samples: pixel 49 is at 49 / 99 = 0.495 and still gets 0.5,
        // pixel 50 is at 0.505 and gets the value under test.
        CurveGraph graph([&](double x) { return x < 0.5 ? 0.5 : c.value; });
        auto picture = graph.Picture();
        // 0.5 lies at 49.5, between two rows, so either one is accepted.
        EXPECT_TRUE(Red(*picture, 20, 49) || Red(*picture, 20, 50)) << c.value;
        // The segment from the last finite point must run out through the edge, in either of the
        // two columns it joins. Not a number is expected to leave at the bottom, like minus
        // infinity.
        EXPECT_TRUE(Red(*picture, 49, c.leavingRow) || Red(*picture, 50, c.leavingRow)) << c.value;
        for (int y = 0; y < 100; ++y)
            EXPECT_FALSE(Red(*picture, 70, y)) << c.value << " outside the widget from x 50 on, row " << y;
    }
}

TEST(CGUICurveViewer, StylesDrawALineBarsFromTheDefaultOrAFilledArea)
{
    struct Case {
        int style;
        const char* column; // the middle column, from the top: the line and the baseline at
                            // the centres of rows 49.5 and 99.5
        const char* hits;   // hit tests at rows 10, 49, 51, 90 of that column: the line's
                            // two rows either side, or between the curve and the baseline
    };
    // Style 3 is none of the named styles: nothing is drawn, yet the hit test answers as for an
    // area. Drawing and hit testing therefore treat an unknown style differently.
    const Case cases[] = {
        {CCurveGraphics::kLine, ".0-48 R49-49 .50-99", "0110"},
        {CCurveGraphics::kBarGraph, ".0-49 R50-98 .99-99", "0011"},
        {CCurveGraphics::kFilled, ".0-49 R50-98 .99-99", "0011"},
        {3, ".0-99", "0011"},
    };
    for (const Case& c : cases) {
        CurveGraph graph([](double) { return 0.5; });
        graph.graphics().SetGraphStyle(c.style);
        EXPECT_EQ(Runs(*graph.Picture(), true, 50), c.column) << c.style;
        std::string hits;
        for (int y : {10, 49, 51, 90})
            hits += graph.graphics().HitTest(C2DPoint(50, y)) ? '1' : '0';
        // Compared as one string, so a failure shows all four rows at once.
        EXPECT_EQ(hits, c.hits) << c.style;
    }
}

TEST(CGUICurveViewer, BarsOnTheBaselineAreNotDrawnAndABaselineOutsideRunsInFromTheEdge)
{
    CurveGraph graph([](double x) { return x < 0.5 ? 0.0 : 0.75; });
    graph.graphics().SetGraphStyle(CCurveGraphics::kBarGraph);
    // Counts strokes instead of looking at pixels, because a stroke of no length could be issued
    // and still leave nothing to see.
    CRecordingSurface surface({100, 100});
    graph.graphics().Draw(surface);
    EXPECT_EQ(surface.strokes, 50) << "x 0 .. 49 lie on the baseline";

    graph.widget.GetCurveViewer().GetYConfig().SetZoom(2);
    graph.widget.GetCurveViewer().GetYConfig().SetOffset(0.5);
    auto picture = graph.Picture();
    EXPECT_EQ(Runs(*picture, true, 75), "R0-99") << "the default lies below the widget, the curve above it";
    // Curve and baseline have the same value here, so the bar has no length wherever zoom and
    // offset move it.
    EXPECT_EQ(Runs(*picture, true, 25), ".0-99") << "on the baseline";
}

TEST(CGUICurveViewer, APartialPaintEvaluatesOnlyItsClipAndOneStepAround)
{
    CurveGraph graph;
    auto picture = std::make_unique<Zorvik::Graphics::CDIBBitmap>(C2DSize(100, 100), 32);
    // Declared after the bitmap it draws on, so it is destroyed first.
    std::unique_ptr<Zorvik::Graphics::IDrawSurface> surface(picture->CreateDrawSurface());
    // The clip covers x 40 .. 49. One neighbour on each side is needed for the segments that cross
    // its edges: 10 + 2 = 12 evaluations, against 100 for a full paint.
    Zorvik::Graphics::ClipToRectangle(*surface, C2DRectangle(40, 0, 10, 100));
    graph.test.function.evaluations = 0;
    graph.graphics().Draw(*surface);
    EXPECT_EQ(graph.test.function.evaluations, 12) << "x 39 .. 50";
}

TEST(CGUICurveViewer, AGraphWithoutACurveDrawsAndHitsNothing)
{
    CGUICurveViewer widget;
    widget.GetCurveGraphics().SetColor(Zorvik::Graphics::CRGBColor(255, 0, 0));
    widget.GetCurveGraphics().SetSize({100, 100});
    // Row 99 is where a value of 0 would be drawn, so a missing curve taken for a flat zero would
    // show up here and in the hit test below.
    EXPECT_EQ(Runs(*DrawnPicture(widget.GetCurveGraphics(), {100, 100}), false, 99), ".0-99");
    EXPECT_FALSE(widget.GetCurveGraphics().HitTest(C2DPoint(50, 99)));
}

TEST(CGUICurveViewer, ZoomsAndSizesRaiseTheExtraPixelsEvent)
{
    CurveGraph graph;
    CNotificationCounter extraPixels;
    graph.graphics().GetExtraPixelsChangedEvent().AddListener(&extraPixels);
    EXPECT_EQ(graph.graphics().GetXExtraPixels(), 0.0);
    graph.widget.GetCurveViewer().GetXConfig().SetZoom(2);
    EXPECT_EQ(extraPixels.count, 1);
    // The extra pixels are what the zoomed graph has beyond the widget: 100 * 2 - 100 = 100.
    EXPECT_EQ(graph.graphics().GetXExtraPixels(), 100.0);
    graph.widget.GetCurveViewer().GetYConfig().SetZoom(3);
    graph.graphics().SetSize({100, 50});
    EXPECT_EQ(extraPixels.count, 3);
    // Height 50 at zoom 3 gives 150 - 50 = 100. At the earlier height it was 200, which is why the
    // resize raises the event as well.
    EXPECT_EQ(graph.graphics().GetYExtraPixels(), 100.0);
    // The counter is destroyed before the graph, so it has to be taken off the event first.
    graph.graphics().GetExtraPixelsChangedEvent().RemoveListener(&extraPixels);
}

TEST(CGUICurveViewer, SettersRedrawOnlyOnAChangeAndTheCurveRedrawsOnItsChanges)
{
    CurveGraph graph;
    CRectangleLog redraws(graph.graphics());
    // The fixture has already set this red, so setting it again is no change.
    graph.graphics().SetColor(Zorvik::Graphics::CRGBColor(255, 0, 0));
    graph.graphics().SetSampleRate(1.0f);
    graph.graphics().SetGraphStyle(CCurveGraphics::kLine);
    graph.graphics().SetOpacity(0.5);
    EXPECT_EQ(redraws.rectangles.size(), 0u);
    graph.graphics().SetLineWidth(2.0);
    graph.graphics().SetAntiAlias(true);
    EXPECT_EQ(redraws.rectangles.size(), 2u);
    // The change is made on the viewer's configuration, not on the graphics, and must still reach
    // the graphics as a third redraw.
    graph.widget.GetCurveViewer().GetYConfig().SetReversed(true);
    EXPECT_EQ(redraws.rectangles.size(), 3u);
    EXPECT_TRUE(graph.graphics().IsAntiAlias());
}
