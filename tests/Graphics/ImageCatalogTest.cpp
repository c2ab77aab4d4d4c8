/*
 * Checks the image catalogue, which keeps images by index with an optional mask or alpha, and the
 * image graphic, which draws one image at its own size, tiled or stretched. The tests draw onto a
 * bitmap and compare pixel words, often with a picture whose pixels encode their own coordinates,
 * so a wrong offset can be read straight from the failing value. Ownership is followed through the
 * image's share count.
 */
#include "PixelReading.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CImageCatalog.h"
#include "Zorvik/Graphics/CImageGraphics.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"

#include <gtest/gtest.h>

namespace Zorvik::Graphics::Tests {
namespace {

// A 32-bit picture whose pixel (x, y) is the opaque word 0xFF00xxyy, so a drawn pixel tells
// where in the picture it came from.
std::unique_ptr<CDIBBitmap> MakeCoordinatePicture(int width, int height)
{
    auto picture = std::make_unique<CDIBBitmap>(Core::C2DSize(width, height), 32);
    auto* words = static_cast<std::uint32_t*>(picture->GetBits());
    // Both sides must stay at 256 or less: x sits in the green byte and y in the blue one, and a
    // larger value would spill into the byte above.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[y * width + x] = 0xFF000000u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
    return picture;
}

TEST(ImageCatalogTest, HitsFollowTheImageOrItsMask)
{
    CImageCatalog catalog(2);
    CDIBBitmap image(Core::C2DSize(10, 10), 32);
    // Smaller than the image on purpose: point (5, 5) lies on the image but outside the mask, and
    // must miss.
    CDIBBitmap mask(Core::C2DSize(4, 1), 32);
    auto* levels = static_cast<std::uint32_t*>(mask.GetBits());
    levels[0] = 0xFFFFFFFFu;
    levels[1] = 0xFF000000u;
    levels[2] = 0xFF323232u; // grey 50
    levels[3] = 0xFF333333u; // grey 51
    catalog.SetImage(0, image);
    catalog.SetImage(1, image, &mask);
    struct {
        int index;
        Core::C2DPoint point;
        bool hits;
    } cases[] = {
        {0, {9, 9}, true}, {0, {10, 9}, false}, {0, {9, 10}, false},
        {1, {0, 0}, true}, {1, {1, 0}, false}, {1, {2, 0}, false}, {1, {3, 0}, true}, {1, {5, 5}, false},
        {2, {0, 0}, false}, {-1, {0, 0}, false},
    };
    // The threshold 0.2 of 255 is 51, so grey 50 misses and grey 51 hits. Entry 0 has no mask and
    // hits over its full 10 by 10 area; indices 2 and -1 lie outside the catalogue and miss.
    for (const auto& c : cases)
        EXPECT_EQ(catalog.HitTest(c.index, c.point, 0.2f, Core::C2DPoint(0, 0)), c.hits)
            << c.index << ": " << c.point.x << "," << c.point.y;
    // With the image placed at (5, 5), point (12, 12) is its pixel (7, 7).
    EXPECT_TRUE(catalog.HitTest(0, Core::C2DPoint(12, 12), 0.2f, Core::C2DPoint(5, 5))) << "moved by the origin";
}

TEST(ImageCatalogTest, EntriesOutsideTheCountAreEmpty)
{
    CDynamicImageCatalog catalog(3);
    CDIBBitmap image(Core::C2DSize(2, 2), 32);
    for (int i = 0; i < 3; ++i)
        catalog.SetImage(i, image);
    catalog.SetImage(-1, image);
    EXPECT_TRUE(catalog.IsTransparent(3));
    EXPECT_TRUE(catalog.IsTransparent(-1));
    EXPECT_EQ(catalog.GetImage(7), nullptr);
    EXPECT_EQ(catalog.GetImage(-2), nullptr);
    EXPECT_TRUE(catalog.IsSameImage(0, 2));
    EXPECT_FALSE(catalog.IsSameImage(0, 3));
    // The bitmap itself plus three entries make 4; the call with index -1 added no holder.
    EXPECT_EQ(image.GetShareCount(), 4);
    catalog.SetCount(1);
    EXPECT_EQ(image.GetShareCount(), 2) << "elements 1 and 2 are gone";
    // Growing again gives empty entries, not the images that were there before the cut.
    catalog.SetCount(3);
    EXPECT_EQ(catalog.GetImage(1), nullptr);
    EXPECT_EQ(catalog.GetImageSize(2), Core::C2DSize(0, 0));
}

TEST(ImageCatalogTest, ConstantAlphaTimesOpacity)
{
    CImageCatalog catalog(1);
    CDIBBitmap white(Core::C2DSize(2, 2), 32);
    std::fill_n(static_cast<std::uint32_t*>(white.GetBits()), 4, 0xFFFFFFFFu);
    catalog.SetAlphaImage(0, white, nullptr, 128);
    CDIBBitmap target(Core::C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface = DrawOn(target);
    catalog.DrawPart(0, *surface, Core::C2DRectangle(0, 0, 2, 2), Core::C2DPoint(0, 0), 0.5);
    // The two strengths multiply: 255 * 128 / 255 * 0.5 is 64.
    EXPECT_EQ(ReadPixelWord(target, 1, 1) >> 24, 64u);
}

// The target is larger than the sizes set in the tests, so the pixels just past the graphic's edge
// can be checked too.
class ImageGraphicsTest : public ::testing::Test {
protected:
    std::unique_ptr<CDIBBitmap> picture = MakeCoordinatePicture(10, 10);
    CImageGraphics graphics;
    CDIBBitmap target{Core::C2DSize(30, 30), 32};
    std::unique_ptr<IDrawSurface> surface = DrawOn(target);
};

TEST_F(ImageGraphicsTest, TilesCoverTheAreaRowByRow)
{
    graphics.SetImage(*picture);
    graphics.SetDrawMode(CImageGraphics::kTiled);
    graphics.SetSize(Core::C2DSize(25, 12));
    graphics.Draw(*surface);
    // Tiles repeat every 10 pixels, so (24, 11) shows the remainders 4 and 1. The area of 25 by 12
    // cuts the third column of tiles after 5 pixels and the second row after 2.
    EXPECT_EQ(ReadPixelWord(target, 24, 11), 0xFF000401u) << "the last tile shows the picture's (4, 1)";
    EXPECT_EQ(ReadPixelWord(target, 13, 3), 0xFF000303u);
    EXPECT_EQ(ReadPixelWord(target, 25, 11), 0u) << "cut at the right";
    EXPECT_EQ(ReadPixelWord(target, 24, 12), 0u) << "cut at the bottom";
    EXPECT_TRUE(graphics.HitTest(Core::C2DPoint(23, 11)));
    EXPECT_FALSE(graphics.IsTransparent());
}

TEST_F(ImageGraphicsTest, NormalModeShowsTheTopLeftPartAndEmptyGraphicsNothing)
{
    EXPECT_TRUE(graphics.IsTransparent());
    EXPECT_EQ(graphics.GetImageSize(), Core::C2DSize(0, 0));
    // A size alone makes nothing to see or hit; an image is needed as well.
    graphics.SetSize(Core::C2DSize(5, 5));
    graphics.Draw(*surface);
    EXPECT_EQ(ReadPixelWord(target, 2, 2), 0u);
    EXPECT_FALSE(graphics.HitTest(Core::C2DPoint(2, 2)));

    graphics.SetImage(*picture);
    graphics.Draw(*surface);
    // The picture is not scaled down to the 5 by 5 area: pixel (4, 3) is the picture's own (4, 3),
    // and column 5 is cut off.
    EXPECT_EQ(ReadPixelWord(target, 4, 3), 0xFF000403u);
    EXPECT_EQ(ReadPixelWord(target, 5, 3), 0u);
    graphics.SizeToImage();
    EXPECT_EQ(graphics.GetSize(), Core::C2DSize(10, 10));
}

TEST_F(ImageGraphicsTest, StretchedCopyIsRedrawnCleanWhenTheImageChanges)
{
    graphics.SetImage(*picture);
    graphics.SetDrawMode(CImageGraphics::kStretched);
    graphics.SetSize(Core::C2DSize(20, 20));
    EXPECT_TRUE(graphics.HitTest(Core::C2DPoint(19, 19)));
    graphics.Draw(*surface);
    EXPECT_EQ(ReadPixelWord(target, 10, 10) >> 24, 0xFFu);

    CDIBBitmap clear(Core::C2DSize(10, 10), 32);
    graphics.SetImage(clear);
    // Wipes the first drawing from the target, so colour found afterwards could come only from a
    // stale stretched copy inside the graphic.
    target.Clear();
    graphics.Draw(*surface);
    EXPECT_EQ(ReadPixelWord(target, 10, 10), 0u) << "the old picture does not show through";
}

// The copy is the picture scaled over a clear copy, translucent pixels included, and it
// replaces an older picture's copy whole.
TEST_F(ImageGraphicsTest, StretchedCopyIsThePictureScaledOverAClearCopy)
{
    CDIBBitmap translucent(Core::C2DSize(4, 6), 32);
    auto* words = static_cast<std::uint32_t*>(translucent.GetBits());
    for (std::uint32_t i = 0; i < 24; ++i) {
        // Alpha runs from 40 to 247, and each colour is at most the alpha, as premultiplied words
        // require.
        const std::uint32_t alpha = 40 + i * 9;
        words[i] = alpha << 24 | (alpha * (i % 3) / 2) << 16 | (alpha / 3) << 8 | alpha * (i % 2);
    }
    CDIBBitmap expected(Core::C2DSize(23, 17), 32);
    // The reference is scaled straight onto a clear bitmap. The temporary surface ends with the
    // statement, before the pixels are read.
    DrawScaledBitmap(*DrawOn(expected), translucent, Core::C2DRectangle(0, 0, 4, 6), Core::C2DRectangle(0, 0, 23, 17),
                     kFilterBilinear, 1.0);

    graphics.SetImage(*picture);
    graphics.SetDrawMode(CImageGraphics::kStretched);
    graphics.SetSize(Core::C2DSize(23, 17));
    // Drawing the first picture makes a stretched copy of it exist, which the translucent one must
    // then replace completely.
    graphics.Draw(*surface);
    graphics.SetImage(translucent);
    target.Clear();
    graphics.Draw(*surface);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            ASSERT_EQ(ReadPixelWord(target, x, y), ReadPixelWord(expected, x, y)) << x << "," << y;
}

} // namespace
} // namespace Zorvik::Graphics::Tests
