/*
 * Draws a colour map of a surface into a bitmap and checks its pixels, how often the surface was
 * evaluated, and which changes ask for a redraw. CMap ties a sampled test function to the widget:
 * a test sets the drawer, the viewer's axes or the size, calls Picture(), then reads pixels or the
 * evaluation count. Colours run from black at the low end to white at the high end unless a test
 * changes them.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

#include "NotificationCounter.h"
#include "Widgets/RectangleLog.h"
#include "Widgets/SampledFunctions.h"
#include "Widgets/SolidImages.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Zorvik::Core::C2DSize;
using Zorvik::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Zorvik::DataModel::Objects::CCaptureSurface;
using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::Graphics::CRGBColor;

namespace {

// A map of a surface of the given form over 0..1 on every axis, of the size.
struct CMap {
    CMap(C2DSize size, std::function<double(double, double)> form)
        : counts(std::make_shared<SampledFunctions::CCounts>()),
          surface(new SampledFunctions::CSurface(std::move(form), counts))
    {
        surface.GetWritableInfo().SetXInfo(CParamInfo(2, 0, 1));
        surface.GetWritableInfo().SetYInfo(CParamInfo(2, 0, 1));
        surface.GetWritableInfo().SetZInfo(CParamInfo(2, 0, 1));
        map.SetSize(size);
    }
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> Picture()
    {
        // Cleared before drawing, so the count belongs to this picture alone.
        counts->evaluations = 0;
        return DrawnPicture(*map.GetGraphics(), map.GetSize());
    }

    // Must stay ahead of surface: members are initialised in declaration order, and the surface's
    // function is built with this pointer.
    std::shared_ptr<SampledFunctions::CCounts> counts;
    CCaptureSurface surface;
    CGUISurfaceColorMap map{&surface};
};

double YOnly(double, double y)
{
    // Ignoring x makes the picture even along one direction, which shows which way y runs.
    return y;
}

} // namespace

TEST(CGUISurfaceColorMap, YGrowsUpwardAndXToTheRightUnlessVertical)
{
    // Five samples per axis fall on exact quarters, so the pixels are exact.
    CMap m({5, 5}, YOnly);
    auto picture = m.Picture();
    EXPECT_EQ(PixelOf(*picture, 2, 4), 0xFF000000u) << "bottom row black";
    // Row 2 samples y = 0.5, and 0.5 * 255 = 127.5 is cut to 127, 0x7F.
    EXPECT_EQ(PixelOf(*picture, 2, 2), 0xFF7F7F7Fu);
    EXPECT_EQ(PixelOf(*picture, 2, 0), 0xFFFFFFFFu) << "top row white";
    EXPECT_EQ(PixelOf(*picture, 0, 1), PixelOf(*picture, 4, 1)) << "rows are even";

    m.map.GetDrawer().SetOrientation(1);
    picture = m.Picture();
    EXPECT_EQ(PixelOf(*picture, 0, 2), 0xFF000000u) << "left column black";
    EXPECT_EQ(PixelOf(*picture, 4, 2), 0xFFFFFFFFu) << "right column white";
    EXPECT_EQ(PixelOf(*picture, 1, 0), PixelOf(*picture, 1, 4)) << "columns are even";
}

TEST(CGUISurfaceColorMap, EvaluatesOncePerSample)
{
    struct CCase {
        const char* name;
        C2DSize size;
        float sampleRate;
        int xPositions; // -1: none
        int yPositions;
        int orientation;
        int evaluations;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected count is columns times rows. Without positions an axis takes its pixels times
    // the rate, as in 200 * 0.5 = 100; with positions it takes one sample for each, and 4096 is
    // the bound either way.
    const CCase cases[] = {
        {"one per pixel", {20, 10}, 1.0f, -1, -1, 0, 200},
        {"sample rate 0.5 on 200 x 100", {200, 100}, 0.5f, -1, -1, 0, 100 * 50},
        {"a 3-position x axis: 3 columns", {20, 10}, 1.0f, 3, -1, 0, 3 * 10},
        {"vertical: the x positions run along the height", {20, 10}, 1.0f, 3, -1, 1, 20 * 3},
        {"ten million positions are bounded", {20, 10}, 1.0f, 10000000, -1, 0, 4096 * 10},
        {"a huge rate is bounded", {20, 10}, 1.0e9f, -1, 2, 0, 4096 * 2},
        {"a rate that is not a number: no samples", {20, 10}, nan, -1, -1, 0, 0},
        {"a negative rate: no samples", {20, 10}, -1.0f, -1, -1, 0, 0},
    };
    for (const CCase& c : cases) {
        CMap m(c.size, YOnly);
        m.surface.GetWritableInfo().SetXInfo(CParamInfo(2, 0, 1.0e7));
        m.map.GetViewer().GetXConfig().SetPositionsCount(c.xPositions);
        m.map.GetViewer().GetYConfig().SetPositionsCount(c.yPositions);
        m.map.GetDrawer().SetSampleRate(c.sampleRate);
        m.map.GetDrawer().SetOrientation(c.orientation);
        m.Picture();
        EXPECT_EQ(m.counts->evaluations, c.evaluations) << c.name;
    }
}

TEST(CGUISurfaceColorMap, WithoutSurfaceTheLowColourFillsThePlot)
{
    CGUISurfaceColorMap map;
    map.SetSize({6, 4});
    map.GetDrawer().SetLowColor(CRGBColor(255, 0, 0));
    const auto picture = DrawnPicture(*map.GetGraphics(), {6, 4});
    // One red run over all six columns.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(Runs(*picture, false, y), "R0-5") << y;
}

TEST(CGUISurfaceColorMap, OpacityGoesIntoTheAlphaOfEveryPixel)
{
    CMap m({5, 5}, YOnly);
    m.map.GetDrawer().SetOpacity(0.5);
    const auto picture = m.Picture();
    // Alpha is the top byte. Here 0.5 * 255 = 127.5 goes up to 128, unlike the grey of the first
    // test, which was cut to 127.
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(PixelOf(*picture, 1, y) >> 24, 128u) << y;
    EXPECT_EQ(PixelOf(*picture, 1, 0), 0x80808080u) << "white premultiplied";
}

TEST(CGUISurfaceColorMap, ExtraPixelsFollowTheZoomAndTheSize)
{
    CMap m({100, 50}, YOnly);
    CNotificationCounter listener;
    m.map.GetDrawer().GetExtraPixelsEvent()->AddListener(&listener);
    m.map.GetViewer().GetXConfig().SetZoom(2.0);
    m.map.GetViewer().GetYConfig().SetZoom(3.0);
    // Extra pixels are the size times (zoom - 1): 100 * 1 across and 50 * 2 upward. The narrower
    // map then has 50 * 1 across, while y stays at 100.
    EXPECT_DOUBLE_EQ(m.map.GetDrawer().GetXExtraPixels(), 100.0);
    EXPECT_DOUBLE_EQ(m.map.GetDrawer().GetYExtraPixels(), 100.0);
    m.map.SetSize({50, 50});
    EXPECT_DOUBLE_EQ(m.map.GetDrawer().GetXExtraPixels(), 50.0);
    // One for each zoom and one for the resize.
    EXPECT_EQ(listener.count, 3);
    // The listener is destroyed before the map, so it has to leave the event first.
    m.map.GetDrawer().GetExtraPixelsEvent()->RemoveListener(&listener);
}

TEST(CGUISurfaceColorMap, ASurfaceChangeRedrawsButAColourChangeWaitsForTheNextDrawing)
{
    CMap m({5, 5}, YOnly);
    CRectangleLog log(*m.map.GetGraphics());
    m.map.GetDrawer().SetLowColor(CRGBColor(255, 0, 0));
    EXPECT_EQ(log.rectangles.size(), 0u);
    m.surface.SetValue(Zorvik::Math::CConstantBinaryFunction(0.5));
    EXPECT_EQ(log.rectangles.size(), 1u);
    m.map.GetDrawer().SetOrientation(1);
    // The same orientation again asks for nothing, so the running total rises by one, not two.
    m.map.GetDrawer().SetOrientation(1);
    EXPECT_EQ(log.rectangles.size(), 2u);
}
