/*
 * Pins down how bitmaps own, size and lay out their pixels by writing through one route and
 * reading through another. Colours go in through a draw surface or a pixel access and come back
 * through ReadPixelWord, the raw bits or the access itself, so a wrong row or channel order shows.
 * A draw surface is destroyed or flushed before the memory is read, because cairo may hold drawing
 * back until then.
 */
#include "PixelReading.h"
#include "Zorvik/Graphics/CCairoBitmap.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CSharedImage.h"
#include "Zorvik/Graphics/IRGBPixelAccess.h"

#include <gtest/gtest.h>

namespace Zorvik::Graphics::Tests {
namespace {

TEST(DIBBitmapTest, AnEmptyBitmapKeepsItsDepthAndOffersNothing)
{
    // One zero side empties the whole bitmap: 0 x 10 reports 0 x 0. The depth is still remembered,
    // so a later SetSize can build 24-bit pixels from a size alone.
    CDIBBitmap bitmap(Core::C2DSize(0, 10), 24);
    EXPECT_EQ(bitmap.GetNativeHandle(), nullptr);
    EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    EXPECT_EQ(bitmap.GetBits(), nullptr);
    EXPECT_EQ(bitmap.CreatePixelAccess(), nullptr);
    EXPECT_EQ(bitmap.CreateDrawSurface(), nullptr);
    bitmap.Clear();

    bitmap.SetSize(Core::C2DSize(10, 10));
    EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(10, 10));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    bitmap.SetSize(Core::C2DSize(10, 0));
    EXPECT_EQ(bitmap.GetNativeHandle(), nullptr);
    bitmap.SetSize(Core::C2DSize(40000, 10));
    EXPECT_EQ(bitmap.GetNativeHandle(), nullptr) << "past the largest side";
}

TEST(DIBBitmapTest, SharesKeepThePixelsUntilTheLastHolderGoes)
{
    auto* first = new CDIBBitmap(Core::C2DSize(4, 4), 32);
    EXPECT_EQ(first->GetShareCount(), 1);
    std::unique_ptr<ISharedBitmap> second(first->Share());
    std::unique_ptr<ISharedImage> image(first->CreateImage());
    // The three holders are first, second and the image.
    EXPECT_EQ(second->GetShareCount(), 3);
    EXPECT_EQ(image->GetSize(), Core::C2DSize(4, 4));
    {
        std::unique_ptr<IDrawSurface> s(first->CreateDrawSurface());
        s->GetSource().SetRGB(0, 1, 0);
        s->Paint();
    }
    Platform::HBITMAP handle = first->GetNativeHandle();
    // Resizing detaches first from the shared pixels, so the count falls from 3 to 2 and the old
    // handle lives on with second and the image.
    first->SetSize(Core::C2DSize(2, 2));
    EXPECT_NE(first->GetNativeHandle(), handle) << "a new section for the first holder only";
    EXPECT_EQ(second->GetShareCount(), 2);
    delete first;
    EXPECT_EQ(second->GetNativeHandle(), handle);
    EXPECT_EQ(ReadPixelWord(*second, 3, 3), 0xFF00FF00u);
}

TEST(PixelAccessTest, EveryDepthReadsWhatItStores)
{
    // Lossy depths show their rounding: 16 bits keep five per channel, so 255 reads 248 and 7
    // reads 0; 8 bits keep the average, (100 + 50 + 0) / 3 = 50.
    struct {
        int bitsPerPixel;
        CRGBColor written;
        CRGBColor read;
    } cases[] = {
        {32, {10, 20, 30}, {10, 20, 30}},
        {24, {10, 20, 30}, {10, 20, 30}},
        {16, {255, 128, 7}, {248, 128, 0}},
        {8, {100, 50, 0}, {50, 50, 50}},
        {1, {200, 200, 200}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        CDIBBitmap bitmap(Core::C2DSize(3, 2), c.bitsPerPixel);
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        ASSERT_NE(access, nullptr) << c.bitsPerPixel;
        access->SetPixel(Core::C2DPoint(2, 1), c.written);
        EXPECT_EQ(access->GetPixel(Core::C2DPoint(2, 1)), c.read) << c.bitsPerPixel;
        EXPECT_EQ(access->GetPixel(Core::C2DPoint(1, 1)), CRGBColor()) << c.bitsPerPixel;
        // With a width of 3, x = 3 is the first column outside; unchecked, its 32-bit address
        // would be the start of the next row.
        access->SetPixel(Core::C2DPoint(3, 0), c.written);
        access->SetPixel(Core::C2DPoint(-1, 5), c.written);
        EXPECT_EQ(access->GetPixel(Core::C2DPoint(3, 0)), CRGBColor()) << "outside reads black";
    }
}

TEST(PixelAccessTest, RowsAreCountedInTheBitmapsOwnOrder)
{
    CDIBBitmap wide(Core::C2DSize(1, 2), 32);
    std::unique_ptr<IRGBPixelAccess> words(wide.CreatePixelAccess());
    words->SetPixel(Core::C2DPoint(0, 0), CRGBColor(10, 20, 30));
    EXPECT_EQ(ReadPixelWord(wide, 0, 0), 0xFF0A141Eu);

    CDIBBitmap shorts(Core::C2DSize(2, 2), 16);
    std::unique_ptr<IRGBPixelAccess> access(shorts.CreatePixelAccess());
    access->SetPixel(Core::C2DPoint(0, 0), CRGBColor(255, 0, 0));
    // Two 16-bit pixels make a 4-byte row. Full red is 0x7C00, stored low byte first, so byte 1
    // holds 0x7C and byte 5 belongs to the second row.
    const auto* rows = static_cast<const std::uint8_t*>(shorts.GetBits());
    EXPECT_EQ(rows[1], 0x7C) << "the top row of a top-down bitmap comes first in memory";
    EXPECT_EQ(rows[5], 0x00);
}

TEST(CairoBitmapTest, DepthComesFromTheImageFormat)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    CCairoBitmap bitmap(image);
    // The test gives up its own reference here, so the bitmap has to hold one for the image to
    // survive.
    cairo_surface_destroy(image);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(3, 2));
    EXPECT_EQ(bitmap.GetNativeHandle(), nullptr);
    EXPECT_NE(bitmap.GetBits(), nullptr);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    ASSERT_NE(surface, nullptr);
    surface->GetSource().SetRGB(1, 0, 0);
    surface->Paint();
    surface->Flush();
    // cairo keeps 24-bit colour in words; access reads them as words, not as byte triples.
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    EXPECT_EQ(access->GetPixel(Core::C2DPoint(2, 1)), CRGBColor(255, 0, 0));
    // The access was made before this call and still sees the change, so it reads the live pixels
    // and not a copy.
    bitmap.Clear();
    EXPECT_EQ(access->GetPixel(Core::C2DPoint(2, 1)), CRGBColor(0, 0, 0));
}

} // namespace
} // namespace Zorvik::Graphics::Tests
