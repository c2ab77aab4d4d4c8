/*
 * Drives the cairo-backed draw surface through its interface and checks the result in two places:
 * the pixels of the bitmap underneath, and the cairo context itself, reached with ContextOf. The
 * context matters because a cairo error is sticky, so one bad call would blank whatever is drawn
 * later. State is split between cairo's saved states and the surface: the tests show that the mask
 * survives RestoreState and that filling leaves the path in place. Tests that draw several shapes
 * therefore clear the path between them.
 */
#include "PixelReading.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace Zorvik::Graphics::Tests {
namespace {

class CairoDrawSurfaceTest : public ::testing::Test {
protected:
    // The bitmap is declared before the surface because members are built in order and destroyed
    // in reverse: the surface needs its target at construction and must go first.
    CDIBBitmap bitmap{Core::C2DSize(20, 20), 32};
    std::unique_ptr<IDrawSurface> surface = DrawOn(bitmap);

    void FillRectangle(double x, double y, double w, double h, double r, double g, double b)
    {
        surface->GetPath().Clear();
        surface->GetPath().Rectangle(x, y, w, h);
        surface->GetSource().SetRGB(r, g, b);
        surface->FillPath();
    }
};

// The comparison is exact on purpose. Computed in floating point, the cosine of 90 degrees is
// about 6e-17 and not 0, so quarter turns need exact values, while 45 degrees goes through the
// ordinary sine and cosine.
TEST_F(CairoDrawSurfaceTest, QuarterTurnsAreExact)
{
    // Angles wrap before they are matched: 450 is 360 + 90 and gives the matrix of a 90 degree
    // turn.
    struct {
        double angle;
        double xx, yx, xy, yy;
    } cases[] = {
        {450, 0, 1, -1, 0},
        {-90, 0, -1, 1, 0},
        {180, -1, 0, 0, -1},
        {360, 1, 0, 0, 1},
        {0, 1, 0, 0, 1},
        {45, std::cos(std::numbers::pi / 4), std::sin(std::numbers::pi / 4), -std::sin(std::numbers::pi / 4),
         std::cos(std::numbers::pi / 4)},
    };
    cairo_t* cr = ContextOf(*surface);
    for (const auto& c : cases) {
        // Rotate multiplies onto the current matrix, so without this reset the angles of earlier
        // cases would add up.
        cairo_identity_matrix(cr);
        surface->GetTransform().Rotate(c.angle);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        EXPECT_EQ(m.xx, c.xx) << c.angle;
        EXPECT_EQ(m.yx, c.yx) << c.angle;
        EXPECT_EQ(m.xy, c.xy) << c.angle;
        EXPECT_EQ(m.yy, c.yy) << c.angle;
    }
}

TEST_F(CairoDrawSurfaceTest, DeviceScaleFollowsTheTransformation)
{
    surface->GetTransform().Scale(2, 3);
    EXPECT_EQ(surface->GetDeviceScale(), Core::C2DDoubleVector(2, 3));
    cairo_identity_matrix(ContextOf(*surface));
    surface->GetTransform().Rotate(90);
    // The scale is the vector (1, 1) taken through the matrix without translation, so it can be
    // negative: after a quarter turn x is 0 - 1 = -1 and y is 1 + 0 = 1.
    EXPECT_EQ(surface->GetDeviceScale(), Core::C2DDoubleVector(-1, 1));
}

// Each of these would put cairo into an error state that silently stops all later drawing.
TEST_F(CairoDrawSurfaceTest, CallsThatWouldStopAllDrawingAreIgnored)
{
    const double negative[] = {2, -1};
    const double zeros[] = {0, 0};
    struct {
        const char* what;
        std::function<void(IDrawSurface&)> call;
    } cases[] = {
        {"Scale(0, 0)", [](IDrawSurface& s) { s.GetTransform().Scale(0, 0); }},
        {"a NaN angle", [](IDrawSurface& s) { s.GetTransform().Rotate(std::nan("")); }},
        {"an infinite translation", [](IDrawSurface& s) { s.GetTransform().Translate(INFINITY, 0); }},
        {"an unmatched RestoreState", [](IDrawSurface& s) { s.RestoreState(); }},
        {"RestoreState over a group",
         [](IDrawSurface& s) {
             // The restore arrives while the group is still open. The group has to survive it,
             // since PopGroup follows and the later paint must reach the target and not the group.
             // The popped pattern belongs to the caller, hence the delete.
             s.PushGroup();
             s.RestoreState();
             delete s.PopGroup();
         }},
        {"an unmatched PopGroup", [](IDrawSurface& s) { EXPECT_EQ(s.PopGroup(), nullptr); }},
        {"text that is not UTF-8", [](IDrawSurface& s) { s.WriteText("\xff\xfe ok"); }},
        {"a negative dash count", [zeros](IDrawSurface& s) { s.GetSettings().SetDash(zeros, -1, 0); }},
        {"a negative dash", [negative](IDrawSurface& s) { s.GetSettings().SetDash(negative, 2, 0); }},
        {"dashes that are all 0", [zeros](IDrawSurface& s) { s.GetSettings().SetDash(zeros, 2, 0); }},
        {"an operator out of range", [](IDrawSurface& s) { s.GetSettings().SetCompositingOperator(99); }},
        {"a relative move without a current point",
         [](IDrawSurface& s) {
             // Clearing the path also removes the current point, which leaves the relative line
             // nothing to start from.
             s.GetPath().Clear();
             s.GetPath().RelLineTo(3, 3);
         }},
    };
    // Each case gets its own bitmap and surface, so an error left by one cannot make the next one
    // fail.
    for (const auto& c : cases) {
        CDIBBitmap target(Core::C2DSize(4, 4), 32);
        std::unique_ptr<IDrawSurface> s = DrawOn(target);
        c.call(*s);
        EXPECT_EQ(cairo_status(ContextOf(*s)), CAIRO_STATUS_SUCCESS) << c.what;
        // A good status alone would not prove that drawing still works, so a blue paint has to
        // arrive in the pixels as well.
        s->GetSource().SetRGB(0, 0, 1);
        s->Paint();
        EXPECT_EQ(ReadPixelWord(target, 1, 1), 0xFF0000FFu) << c.what;
    }
}

TEST_F(CairoDrawSurfaceTest, MaskIsKeptByTheSurfaceAcrossStates)
{
    surface->GetSource().SetRGB(1, 1, 1);
    surface->PaintWithMask();
    EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), 0xFFFFFFFFu) << "without a mask it paints";
    // Needed for the second half: half-strength white over white would still be white and hide
    // whether the mask was used.
    bitmap.Clear();
    surface->SaveState();
    // The mask is set inside a saved state and must outlast RestoreState. Half of 255 rounds to
    // 0x80, in alpha and, premultiplied, in the colours too.
    surface->GetMask().SetRGBA(0, 0, 0, 0.5);
    surface->RestoreState();
    surface->PaintWithMask();
    EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), 0x80808080u) << "half strength, premultiplied";
}

TEST_F(CairoDrawSurfaceTest, FillThenStrokeUseTheSamePath)
{
    surface->GetPath().Rectangle(5, 5, 10, 10);
    surface->GetSource().SetRGB(1, 0, 0);
    surface->FillPath();
    surface->GetSource().SetRGB(0, 1, 0);
    // A line of width 2 on the edge x = 5 covers 4 to 6, so pixel (5, 10) turns green while the
    // centre keeps the red fill.
    surface->GetSettings().SetLineWidth(2);
    surface->StrokePath();
    EXPECT_EQ(ReadPixelWord(bitmap, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(ReadPixelWord(bitmap, 5, 10), 0xFF00FF00u);
    EXPECT_EQ(surface->GetPath().GetExtents(), CDrawRectangle(5, 5, 15, 15)) << "corners, and the path stays";
}

TEST_F(CairoDrawSurfaceTest, ArcsAndExtentsInDegreesAndCorners)
{
    surface->GetPath().Arc(0, 0, 10, 0, 90);
    double x = 0, y = 0;
    cairo_get_current_point(ContextOf(*surface), &x, &y);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
    surface->GetPath().Clear();
    surface->GetPath().Rectangle(10, 20, 30, 40);
    EXPECT_EQ(surface->GetPath().GetExtents(), CDrawRectangle(10, 20, 40, 60));
}

TEST_F(CairoDrawSurfaceTest, ClipExtentsAndQueriesByExactGUID)
{
    surface->GetPath().Rectangle(10, 12, 5, 4);
    surface->ClipWithPath();
    // Unlike path extents, which give two corners, clip extents give a corner with width and
    // height: 5 and 4 here, not 15 and 16.
    EXPECT_EQ(surface->GetClipping().GetClipExtents(), CDrawRectangle(10, 12, 5, 4));
    EXPECT_TRUE(surface->GetClipping().IsInClip(11, 13));
    EXPECT_FALSE(surface->GetClipping().IsInClip(2, 2));
    EXPECT_NE(surface->GetInterface(IDrawSurface::CairoContextGUID), nullptr);
    EXPECT_EQ(surface->GetInterface("{eff15238-b378-4259-bf2a-958202b7f8a2}"), nullptr);
    EXPECT_EQ(surface->GetInterface(nullptr), nullptr);
    const IDrawSurface& constant = *surface;
    EXPECT_EQ(constant.GetInterface(IDrawSurface::CairoContextGUID), surface->GetInterface(IDrawSurface::CairoContextGUID));
}

TEST_F(CairoDrawSurfaceTest, TextExtentsInLineModeUseTheFontHeight)
{
    surface->GetFont().SelectFontFace("DejaVu Sans", 0, 0);
    surface->GetFont().SetFontSize(12);
    cairo_font_extents_t font;
    cairo_font_extents(ContextOf(*surface), &font);
    // Mode 1 measures a line and not the ink, so a short letter, one with a descender and no text
    // at all share one top and one height.
    for (const char* text : {"x", "Ag", ""}) {
        CDrawRectangle line = surface->GetFont().GetTextExtents(text, 1);
        EXPECT_DOUBLE_EQ(line.y, -font.ascent) << text;
        EXPECT_DOUBLE_EQ(line.height, font.ascent + font.descent) << text;
    }
    double width = 0, height = 0;
    surface->GetFont().GetTextSize("Ag", 0, width, height);
    EXPECT_GT(width, 0);
    EXPECT_LT(height, font.ascent + font.descent);
    EXPECT_EQ(surface->GetFont().GetTextExtents(nullptr, 1), CDrawRectangle());
}

// Sizes past the drawing library's glyph rasteriser made it fail and leak; they measure as the
// largest size it is given.
TEST_F(CairoDrawSurfaceTest, HugeFontSizesMeasureAsTheLargestSize)
{
    surface->GetFont().SelectFontFace("DejaVu Sans", 0, 0);
    surface->GetFont().SetFontSize(32767);
    const CDrawRectangle largest = surface->GetFont().GetTextExtents("abc", 1);
    // Guards the comparisons below: if measuring failed, two empty rectangles would be equal and
    // the test would pass for nothing.
    EXPECT_GT(largest.width, 0);
    for (double size : {100000.0, 1e12}) {
        surface->GetFont().SetFontSize(size);
        EXPECT_EQ(surface->GetFont().GetTextExtents("abc", 1), largest) << size;
    }
}

TEST_F(CairoDrawSurfaceTest, TheTwoBitmapPlacements)
{
    CDIBBitmap picture(Core::C2DSize(10, 10), 32);
    {
        std::unique_ptr<IDrawSurface> painter = DrawOn(picture);
        painter->GetSource().SetRGB(0, 0, 1);
        painter->Paint();
        painter->GetPath().Rectangle(5, 7, 1, 1);
        painter->GetSource().SetRGB(1, 0, 0);
        painter->FillPath();
    }
    // The clip limits Paint to pixel (0, 0) and leaves (5, 7) for the second half. Restoring lifts
    // it again; otherwise the later fill would be cut away.
    surface->SaveState();
    surface->GetPath().Rectangle(0, 0, 1, 1);
    surface->ClipWithPath();
    surface->GetSource().SetBitmap(picture, 5, 7, kExtendNone, kFilterNearest);
    surface->Paint();
    surface->RestoreState();
    EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), 0xFFFF0000u) << "the selector shows the bitmap's (5, 7) at the origin";

    std::unique_ptr<IDrawPattern> pattern(surface->GetPatterns().NewBitmapPattern(picture, 5, 7));
    ASSERT_NE(pattern, nullptr);
    pattern->SelectAsSource();
    // The wrapper goes before the fill, so the selected source must stay valid without it.
    pattern.reset();
    surface->GetPath().Clear();
    surface->GetPath().Rectangle(5, 7, 1, 1);
    surface->FillPath();
    // Read the selector's way, the same offsets would fetch (10, 14) here, which lies outside the
    // 10 x 10 picture.
    EXPECT_EQ(ReadPixelWord(bitmap, 5, 7), 0xFF0000FFu) << "the factory puts the bitmap's (0, 0) at (5, 7)";
}

TEST_F(CairoDrawSurfaceTest, GradientsRepeatAndPatternsOutliveTheirSurfaceSafely)
{
    std::unique_ptr<IGradientDrawPattern> ramp(surface->GetPatterns().NewLinearGradient(0, 0, 10, 0));
    ASSERT_NE(ramp, nullptr);
    ramp->AddColorStopRGB(0, 0, 0, 0);
    ramp->AddColorStopRGB(1, 1, 1, 1);
    ramp->SetExtend(kExtendRepeat);
    ramp->SelectAsSource();
    surface->Paint();
    // Pixel centres decide the colour: 0.5 and 10.5 both fall 0.5 into a ramp of length 10. The
    // ramp is grey, so comparing the lowest byte is enough.
    EXPECT_EQ(ReadPixelWord(bitmap, 0, 0) & 0xFF, ReadPixelWord(bitmap, 10, 0) & 0xFF) << "the ramp starts again";
    EXPECT_LT(ReadPixelWord(bitmap, 1, 0) & 0xFF, ReadPixelWord(bitmap, 8, 0) & 0xFF);

    std::unique_ptr<IDrawPattern> kept(surface->GetPatterns().NewRGB(1, 0, 0));
    // The pattern now outlives the surface that made it, so both select calls must cope with
    // having no surface. The bitmap belongs to the fixture and can still be read.
    surface.reset();
    kept->SelectAsSource();
    kept->SelectAsMask();
    EXPECT_EQ(ReadPixelWord(bitmap, 3, 3) >> 24, 0xFFu) << "selecting after the surface died changes nothing";
}

} // namespace
} // namespace Zorvik::Graphics::Tests
