/*
 * Exercises the free drawing helpers by rendering into small 32-bit bitmaps and reading back raw
 * pixel words, or by comparing returned strings and sizes. The fixture pairs a 40 by 40 bitmap
 * with a surface drawing into it, so its tests draw through the surface and then look at the
 * bitmap. Pixel words hold alpha, red, green and blue from the top byte down, with the colours
 * premultiplied by alpha. The bitmap transform tests skip the surface: they write words through
 * GetBits and own the bitmap that the helper returns.
 */
#include "PixelReading.h"
#include "Zorvik/Graphics/AbbreviateText.h"
#include "Zorvik/Graphics/BitmapTransforms.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/DrawText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Zorvik::Graphics::Tests {
namespace {

// Shortening stops as soon as the text fits. "Low Cut Freq" has 12 characters: its spaces go from
// the right (11, then 10), then vowels from the right, giving "LowCutFrq" and "LowCtFrq" for 8.
// The y of "Frequency" goes with the vowels, and a negative maximum gives the same empty text as
// 0.
TEST(AbbreviateTextTest, LabelsLoseSpacesThenVowelsThenDoublesThenInnerLetters)
{
    struct {
        const char* text;
        int maximum;
        const char* expected;
    } cases[] = {
        {"Frequency", 9, "Frequency"},
        {"Frequency", 8, "Frequenc"},
        {"Frequency", 6, "Freqnc"},
        {"Frequency", 4, "Frqc"},
        {"Low Cut", 6, "LowCut"},
        {"Low Cut Freq", 11, "Low CutFreq"},
        {"Low Cut Freq", 10, "LowCutFreq"},
        {"Low Cut Freq", 8, "LowCtFrq"},
        {"Attack Time", 5, "AtckT"},
        {"Feedback", 5, "Fdbck"},
        {"(x)", 2, "()"},
        {"Gain", -3, ""},
        {"Gain", 0, ""},
        // Lengths count characters: the accented letters stay whole.
        {"Écho Été", 6, "ÉchÉté"},
        {"ÉÉÉÉÉ", 3, "ÉÉÉ"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(AbbreviateText(Core::CCharString(c.text), c.maximum, true).GetString(), c.expected)
            << c.text << " to " << c.maximum;
    // Seven characters must become four. With the flag false the commas survive and b, c and d are
    // dropped; with it true the three commas go and the letters stay.
    EXPECT_STREQ(AbbreviateText(Core::CCharString("a,b,c,d"), 4, false).GetString(), "a,,,") << "punctuation kept";
    EXPECT_STREQ(AbbreviateText(Core::CCharString("a,b,c,d"), 4, true).GetString(), "abcd");
}

class DrawingUtilitiesTest : public ::testing::Test {
protected:
    // Declared before the surface, which is built from it: members are initialised in this order
    // and destroyed in reverse, so the surface is gone before its bitmap.
    CDIBBitmap bitmap{Core::C2DSize(40, 40), 32};
    std::unique_ptr<IDrawSurface> surface = DrawOn(bitmap);
};

TEST_F(DrawingUtilitiesTest, ClipBoxCoversWholePixels)
{
    // Extents of (0.5, 1.5, 10.5, 3) in user space.
    ClipToRectangle(*surface, Core::C2DRectangle(1, 3, 21, 6));
    // Scaling after the clip leaves the clipped pixels alone but halves the numbers that describe
    // them: 1, 3, 21, 6 become 0.5, 1.5, 10.5, 3. The expected box rounds the first two down and
    // the last two up.
    surface->GetTransform().Scale(2, 2);
    EXPECT_EQ(GetClipBox(*surface), Core::C2DRectangle(0, 1, 11, 3));
    EXPECT_FALSE(IsClipEmpty(*surface));
    // Under the doubled scale this starts at pixel 60, beyond the 40 pixel bitmap and the first
    // clip, so nothing is left to draw on.
    ClipToRectangle(*surface, Core::C2DRectangle(30, 30, 5, 5));
    EXPECT_TRUE(IsClipEmpty(*surface));
}

TEST_F(DrawingUtilitiesTest, TextSizesAndTurns)
{
    // The calls below pass a null font, so they measure with the face and size chosen here on the
    // surface.
    surface->GetFont().SelectFontFace("DejaVu Sans", 0, 0);
    surface->GetFont().SetFontSize(10);
    double width = 0, lineHeight = 0;
    surface->GetFont().GetTextSize("", 1, width, lineHeight);
    // Empty text adds no width, which leaves the 3 that is added to both sides; its height is
    // still that of a full line plus 3.
    EXPECT_EQ(MeasureText("", nullptr, surface.get()), Core::C2DSize(3, static_cast<int>(std::round(lineHeight + 3))));
    Core::C2DSize label = MeasureText("Label", nullptr, surface.get());
    CTextLayout layout;
    EXPECT_EQ(GetRotatedTextSize("Label", layout, nullptr, surface.get()), label);
    // A quarter turn swaps width and height, while the default layout above leaves the size as it
    // was.
    layout.angle = 90;
    EXPECT_EQ(GetRotatedTextSize("Label", layout, nullptr, surface.get()), Core::C2DSize(label.height, label.width));
    EXPECT_GT(MeasureText("Label", nullptr, nullptr).width, 3) << "measured on a surface of its own";
}

// The rows of the bitmap that hold ink, as first and last index (-1 when none).
std::pair<int, int> InkRows(const IBitmap& bitmap, bool columns)
{
    Core::C2DSize size = bitmap.GetSize();
    int first = -1, last = -1;
    // The outer loop walks the lines that are reported and the inner one crosses them, so one scan
    // serves both rows and columns.
    int outer = columns ? size.width : size.height;
    int inner = columns ? size.height : size.width;
    // Ink is a word other than 0. Opaque black text counts through its alpha, as 0xFF000000, while
    // an untouched pixel reads 0.
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
            if (ReadPixelWord(bitmap, columns ? i : j, columns ? j : i) != 0) {
                // The first index is set once and then kept; the last is overwritten by each later
                // line with ink.
                first = first < 0 ? i : first;
                last = i;
            }
    return {first, last};
}

TEST_F(DrawingUtilitiesTest, TextIsPlacedByAlignmentAndTurnsUpwardsAt90Degrees)
{
    surface->GetFont().SelectFontFace("DejaVu Sans", 0, 0);
    surface->GetFont().SetFontSize(12);
    surface->GetSource().SetRGB(0, 0, 0);
    CTextLayout top;
    top.verticalAlignment = 0;
    top.horizontalAlignment = 0;
    DrawTextInRectangle(*surface, "Hy", Core::C2DRectangle(5, 5, 30, 30), top);
    std::pair<int, int> rows = InkRows(bitmap, false);
    std::pair<int, int> columns = InkRows(bitmap, true);
    // The limits are ranges because glyph ink starts a little inside the line's box, by an amount
    // that depends on the font: the box begins at 5, and a few pixels of room are allowed.
    EXPECT_GE(rows.first, 5);
    EXPECT_LE(rows.first, 9) << "the line's top at the box's top";
    EXPECT_GE(columns.first, 5);
    EXPECT_LE(columns.first, 7);

    // A fresh bitmap is needed because InkRows scans the whole picture, and the ink of the first
    // text would widen the range.
    CDIBBitmap tall(Core::C2DSize(20, 100), 32);
    std::unique_ptr<IDrawSurface> turned = DrawOn(tall);
    turned->GetFont().SelectFontFace("DejaVu Sans", 0, 0);
    turned->GetFont().SetFontSize(12);
    CTextLayout up;
    up.horizontalAlignment = 0;
    // At 90 degrees the line's start lies at the bottom of the box, so horizontal alignment 0 puts
    // the first letter near row 99 and the last one higher up. The bounds on the topmost row, 40
    // to 79, limit how long the text may be.
    up.angle = 90;
    DrawTextInRectangle(*turned, "Hello", Core::C2DRectangle(0, 0, 20, 100), up);
    std::pair<int, int> tallRows = InkRows(tall, false);
    EXPECT_GE(tallRows.second, 90) << "starts at the bottom";
    EXPECT_LT(tallRows.first, 80) << "and runs upwards";
    EXPECT_GE(tallRows.first, 40);
}

TEST_F(DrawingUtilitiesTest, PixelShapes)
{
    surface->GetSource().SetRGB(1, 0, 0);
    surface->GetSettings().SetLineWidth(1);
    // A rectangle of width 0 must leave no mark, not even a line along its height.
    StrokePixelRectangle(*surface, Core::C2DRectangle(0, 0, 0, 5));
    EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), 0u);
    // Cairo centres a stroke on its path, so a line of width 1 at exactly y = 3 would cover rows 2
    // and 3 by half. Full red in row 3 and nothing in row 2 show that the helper moves it onto the
    // pixel row.
    StrokePixelLine(*surface, Core::C2DPoint(2, 3), Core::C2DPoint(8, 3));
    EXPECT_EQ(ReadPixelWord(bitmap, 5, 3), 0xFFFF0000u) << "a whole pixel row";
    EXPECT_EQ(ReadPixelWord(bitmap, 5, 2), 0u);
    // Opacity 0.5 gives alpha 127.5, rounded to 0x80, and premultiplying brings blue 255 down to
    // 0x80 too. The rectangle is a position and a size, covering pixels 20 and 21 both ways.
    SetSourceColor(*surface, CRGBColor(0, 0, 255), 0.5);
    FillRectangle(*surface, Core::C2DRectangle(20, 20, 2, 2));
    EXPECT_EQ(ReadPixelWord(bitmap, 21, 21), 0x80000080u) << "half strength, premultiplied";
}

TEST_F(DrawingUtilitiesTest, BitmapsWithOpacityAndPixelsOutside)
{
    CDIBBitmap white(Core::C2DSize(4, 4), 32);
    {
        // The inner block ends the painter's life before the bitmap is used as a source.
        std::unique_ptr<IDrawSurface> painter = DrawOn(white);
        painter->GetSource().SetRGB(1, 1, 1);
        painter->Paint();
    }
    // Four pixels from 10 on cover 10 to 13, so column 14 stays clear.
    DrawBitmapWithOpacity(white, *surface, Core::C2DPoint(10, 10), 0.5);
    EXPECT_EQ(ReadPixelWord(bitmap, 11, 11) >> 24, 128u);
    EXPECT_EQ(ReadPixelWord(bitmap, 14, 11), 0u);
    // The source rectangle reaches past the 4 by 4 picture. Only its pixels 2 and 3 exist, and
    // they land on 0 and 1 of the target.
    DrawBitmapRectWithOpacity(white, *surface, Core::C2DRectangle(2, 2, 10, 10), Core::C2DPoint(0, 0), 1);
    EXPECT_EQ(ReadPixelWord(bitmap, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPixelWord(bitmap, 2, 2), 0u) << "only the part inside the bitmap";
    // Column 4 is one past the end and reads as a default colour instead of failing; column 3 is
    // the last real one.
    EXPECT_EQ(GetBitmapPixel(white, Core::C2DPoint(4, 0)), CRGBColor());
    EXPECT_EQ(GetBitmapPixel(white, Core::C2DPoint(3, 0)), CRGBColor(255, 255, 255));
}

TEST(BitmapTransformsTest, LuminanceMaskGivesAlpha)
{
    CDIBBitmap color(Core::C2DSize(4, 1), 32);
    // One pixel narrower than the picture, so that column 3 has no mask level.
    CDIBBitmap mask(Core::C2DSize(3, 1), 32);
    auto* colors = static_cast<std::uint32_t*>(color.GetBits());
    auto* levels = static_cast<std::uint32_t*>(mask.GetBits());
    for (int i = 0; i < 4; ++i)
        colors[i] = 0xFFC86432u;
    levels[0] = 0xFFFFFFFFu;
    levels[1] = 0xFF000000u;
    levels[2] = 0xFF808080u;
    std::unique_ptr<ISharedBitmap> result(ApplyLuminanceMask(color, mask));
    EXPECT_EQ(ReadPixelWord(*result, 0, 0), 0xFFC86432u) << "white keeps the colour";
    EXPECT_EQ(ReadPixelWord(*result, 1, 0), 0u) << "black makes it vanish";
    // Grey 128 becomes the alpha and scales the colours: 200 * 128 / 255 is 100, 100 gives 50 and
    // 50 gives 25, with the remainders dropped.
    EXPECT_EQ(ReadPixelWord(*result, 2, 0), (128u << 24) | (200u * 128 / 255) << 16 | (100u * 128 / 255) << 8 | (50u * 128 / 255));
    EXPECT_EQ(ReadPixelWord(*result, 3, 0), 0u) << "outside a smaller mask the level is 0";
}

TEST(BitmapTransformsTest, AlphaMaskBitsFollowTheAlpha)
{
    CDIBBitmap picture(Core::C2DSize(3, 1), 32);
    auto* words = static_cast<std::uint32_t*>(picture.GetBits());
    words[0] = 0xFF102030u;
    words[1] = 0x80080808u;
    words[2] = 0x7F000000u;
    std::unique_ptr<ISharedBitmap> mask(CreateAlphaMaskBitmap(picture));
    ASSERT_EQ(mask->GetBitsPerPixel(), 1);
    // The first pixel is the lowest bit: pixels 0 and 1 make 1 + 2 = 3.
    EXPECT_EQ(*static_cast<const std::uint8_t*>(mask->GetBits()), 0x03) << "alpha 255 and 128 set, 127 not";
    EXPECT_EQ(GetBitmapPixel(*mask, Core::C2DPoint(0, 0)), CRGBColor(255, 255, 255));
    EXPECT_EQ(GetBitmapPixel(*mask, Core::C2DPoint(2, 0)), CRGBColor(0, 0, 0));

    // Rows longer than a byte of the mask, and a second row after the first's padding.
    CDIBBitmap wide(Core::C2DSize(11, 2), 32);
    auto* wideWords = static_cast<std::uint32_t*>(wide.GetBits());
    // In row 0 the pattern starts with two covered pixels; in row 1 it starts one pixel later,
    // with 1 and 2 covered. A row read from the wrong offset therefore shows up as a mismatch.
    const auto covered = [](int x, int y) { return (x * 5 + y * 3) % 4 < 2; };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 11; ++x)
            wideWords[y * 11 + x] = covered(x, y) ? 0x80FFFFFFu : 0x7F000000u;
    std::unique_ptr<ISharedBitmap> wideMask(CreateAlphaMaskBitmap(wide));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(GetBitmapPixel(*wideMask, Core::C2DPoint(x, y)),
                      covered(x, y) ? CRGBColor(255, 255, 255) : CRGBColor(0, 0, 0))
                << x << ", " << y;

    std::unique_ptr<ISharedBitmap> doubled(CreateScaledBitmap(picture, 2));
    EXPECT_EQ(doubled->GetSize(), Core::C2DSize(6, 2));
    EXPECT_EQ(ReadPixelWord(*doubled, 0, 0), 0xFF102030u);
}

} // namespace
} // namespace Zorvik::Graphics::Tests
