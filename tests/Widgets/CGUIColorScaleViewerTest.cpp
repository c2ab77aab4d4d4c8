/*
 * Draws a colour scale into a cleared bitmap and checks the pixels, either one by one or as text
 * runs along a row. In the run texts a letter stands for a colour, a dot for pixels left undrawn,
 * and the numbers for the first and last pixel, so "R0-9" is ten red pixels. A small fixture ties
 * a parameter description to the widget, and each test sets colours, positions or orientation
 * before it draws. The last test looks at redraw requests instead of pixels.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

#include "Widgets/RectangleLog.h"
#include "Widgets/SolidImages.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>

using Zorvik::Core::C2DSize;
using Zorvik::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Zorvik::DataModel::Objects::CParamInfo;
using Zorvik::Graphics::CRGBColor;

namespace {

const CRGBColor kRed(255, 0, 0);
const CRGBColor kBlue(0, 0, 255);

// A scale over a real parameter 0..1 (or the range given) of the size.
struct CScale {
    // The minimum is also passed as the parameter's last number, so a changed range keeps that
    // value inside it.
    explicit CScale(C2DSize size, double min = 0.0, double max = 1.0) : info(2, min, max, min)
    {
        scale.SetSize(size);
    }
    // What the scale draws into a cleared picture of its size.
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> Picture() { return DrawnPicture(*scale.GetGraphics(), scale.GetSize()); }

    CParamInfo info;
    // Must stay below info: members are built in order and destroyed in reverse, so the
    // description outlives the widget that points to it.
    CGUIColorScaleViewer scale{&info};
};

} // namespace

TEST(CGUIColorScaleViewer, OneColourPerPositionFromLowToHigh)
{
    struct CCase {
        const char* name;
        bool vertical;
        int positions; // -1: one per pixel
        C2DSize size;
        CRGBColor low;
        CRGBColor high;
        // Indices count from the left or from the top, so in the vertical case the low colour is
        // expected at the highest index.
        std::vector<std::pair<int, std::uint32_t>> expected; // index along the axis, pixel
    };
    // Red to blue spans 240 degrees of hue. Five positions make four steps of 60 degrees, which
    // land exactly on yellow, green and cyan, so the pixels can be compared without a tolerance.
    const CCase cases[] = {
        {"2 positions show the ends exactly, black to white", false, 2, {100, 10}, CRGBColor(), CRGBColor(255, 255, 255),
         {{0, 0xFF000000u}, {99, 0xFFFFFFFFu}}},
        {"red to blue passes yellow, green and cyan, not magenta", false, 5, {5, 4}, kRed, kBlue,
         {{0, Solid::kRed}, {1, Solid::kYellow}, {2, Solid::kGreen}, {3, Solid::kCyan}, {4, Solid::kBlue}}},
        {"vertical: low at the bottom", true, 5, {4, 5}, kRed, kBlue,
         {{4, Solid::kRed}, {3, Solid::kYellow}, {2, Solid::kGreen}, {1, Solid::kCyan}, {0, Solid::kBlue}}},
        {"one colour per pixel without a positions count", false, -1, {5, 2}, kRed, kBlue,
         {{0, Solid::kRed}, {1, Solid::kYellow}, {2, Solid::kGreen}, {4, Solid::kBlue}}},
    };
    for (const CCase& c : cases) {
        CScale s(c.size);
        s.scale.GetConfig().SetPositionsCount(c.positions);
        s.scale.GetScaleGraphics().SetVertical(c.vertical);
        s.scale.GetScaleGraphics().SetLowColor(c.low);
        s.scale.GetScaleGraphics().SetHighColor(c.high);
        const auto picture = s.Picture();
        for (const auto& [index, pixel] : c.expected) {
            // Reads along the middle of the other axis: for the vertical 4 x 5 scale x stays 2
            // while y is the index, for the 100 x 10 one y stays 5.
            const int x = c.vertical ? c.size.width / 2 : index;
            const int y = c.vertical ? index : c.size.height / 2;
            EXPECT_EQ(PixelOf(*picture, x, y), pixel) << c.name << " at " << index;
        }
    }
}

TEST(CGUIColorScaleViewer, OpacityGoesIntoTheAlphaOfEveryPixel)
{
    // No colours are set, so the last pixel also shows that the scale's own high colour is white.
    CScale s({5, 3});
    s.scale.GetConfig().SetPositionsCount(5);
    s.scale.GetScaleGraphics().SetOpacity(0.5);
    const auto picture = s.Picture();
    // The top byte of a pixel is its alpha; half of 255 is 127.5, expected rounded up to 128.
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(PixelOf(*picture, x, 1) >> 24, 128u) << x;
    // Premultiplied: white at alpha 128 is 128 in every component.
    EXPECT_EQ(PixelOf(*picture, 4, 1), 0x80808080u);
}

TEST(CGUIColorScaleViewer, ARangeWithoutWidthShowsTheLowColour)
{
    // value - min is used unscaled: 0 everywhere, where a division by the empty range would
    // give no colour at all.
    CScale s({4, 2}, 3.0, 3.0);
    s.scale.GetScaleGraphics().SetLowColor(kRed);
    s.scale.GetScaleGraphics().SetHighColor(kBlue);
    // All four pixels of the row have to be red; blue is set so that a wrong choice of end would
    // show.
    EXPECT_EQ(Runs(*s.Picture(), false, 1), "R0-3");
}

TEST(CGUIColorScaleViewer, OnePositionStretchesTheFirstColourAsLastComputed)
{
    // The order of calls is the point: the first paint computes colours from red, and with one
    // position the later green is not taken up.
    CScale s({10, 2});
    s.scale.GetConfig().SetPositionsCount(2);
    s.scale.GetScaleGraphics().SetLowColor(kRed);
    // Painted only for its effect of computing the colours; the picture itself is thrown away.
    s.Picture();
    s.scale.GetConfig().SetPositionsCount(1);
    s.scale.GetScaleGraphics().SetLowColor(CRGBColor(0, 255, 0));
    EXPECT_EQ(Runs(*s.Picture(), false, 1), "R0-9");
}

TEST(CGUIColorScaleViewer, DrawsNothingWithoutSamplesOrDescription)
{
    CScale empty({10, 2});
    // Unlike the test above, no paint with more positions came first, so there is no earlier
    // colour to stretch.
    empty.scale.GetConfig().SetPositionsCount(1); // nothing computed yet
    EXPECT_EQ(Runs(*empty.Picture(), false, 1), ".0-9");

    CParamInfo* none = nullptr;
    // The size is set and a real bitmap is drawn into, so only the null description can be the
    // reason for the empty row.
    CGUIColorScaleViewer unbound(none);
    unbound.SetSize({10, 2});
    EXPECT_EQ(Runs(*DrawnPicture(*unbound.GetGraphics(), {10, 2}), false, 1), ".0-9");

    // A zero-height vertical scale has no pixels to compute.
    CScale flat({10, 0});
    flat.scale.GetScaleGraphics().SetVertical(true);
    // The bitmap is made by hand, four rows high, because one of the scale's own height of 0 would
    // have no row to look at.
    auto picture = std::make_unique<Zorvik::Graphics::CDIBBitmap>(C2DSize(10, 4), 32);
    picture->Clear();
    std::unique_ptr<Zorvik::Graphics::IDrawSurface> surface(picture->CreateDrawSurface());
    flat.scale.GetGraphics()->Draw(*surface);
    EXPECT_EQ(Runs(*picture, false, 1), ".0-9");
}

TEST(CGUIColorScaleViewer, HugePositionsCountsAreBounded)
{
    // Ten million positions would ask for a bitmap the graphics layer refuses.
    CScale s({100, 2}, 0.0, 1.0e7);
    s.scale.GetConfig().SetPositionsCount(10000000);
    s.scale.GetScaleGraphics().SetLowColor(kRed);
    // With red at both ends each position has the same colour, so the result doesn't depend on how
    // far the count is reduced, only on the whole width being filled.
    s.scale.GetScaleGraphics().SetHighColor(kRed);
    EXPECT_EQ(Runs(*s.Picture(), false, 1), "R0-99");
}

TEST(CGUIColorScaleViewer, RedrawsOnColoursConfigurationAndOrientationChanges)
{
    CScale s({10, 2});
    // Attached before the setters, so each redraw they ask for is recorded.
    CRectangleLog log(*s.scale.GetGraphics());
    s.scale.GetScaleGraphics().SetLowColor(CRGBColor());
    s.scale.GetScaleGraphics().SetHighColor(CRGBColor(255, 255, 255));
    EXPECT_EQ(log.rectangles.size(), 2u) << "colours always redraw";
    s.scale.GetScaleGraphics().SetVertical(false);
    EXPECT_EQ(log.rectangles.size(), 2u) << "the same orientation does not";
    s.scale.GetScaleGraphics().SetVertical(true);
    s.scale.GetConfig().SetZoom(2.0);
    // A lower bound: orientation and zoom must each add a redraw to the two so far, but may add
    // more.
    EXPECT_GE(log.rectangles.size(), 4u);
    EXPECT_FALSE(s.scale.GetGraphics()->IsTransparent());
    EXPECT_FALSE(s.scale.IsMouseSensitive());
}
