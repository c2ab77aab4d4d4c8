/*
 * Checks how cairo contexts, GDI device contexts and bitmaps share pixels, origin and clip, and
 * how bitmaps are loaded, saved and kept alive by patterns. The fixture's tests mostly draw on one
 * 32-bit bitmap selected into a memory DC, then read its pixels or inspect the DC's clip and
 * origin. The other tests make their own bitmaps or temporary files. Pixel words hold alpha in the
 * top byte, then red, green and blue, with the colours premultiplied by alpha.
 */
#include "BmpFile.h"
#include "PixelReading.h"
#include "Platform/Gdi/Gdi.h"
#include "TempFolder.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CBitmap.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/DCClipping.h"
#include "Zorvik/Graphics/GdiHelpers.h"

#include <gtest/gtest.h>

namespace Zorvik::Graphics::Tests {
namespace {

// A memory device context with a 32-bit bitmap selected, for the test's life.
class CSelectedDIBFixture : public ::testing::Test {
protected:
    CDIBBitmap bitmap{Core::C2DSize(30, 30), 32};
    Platform::HDC dc = Platform::CreateCompatibleDC(nullptr);
    // These three members depend on their order: the bitmap and the DC must exist before one is
    // selected into the other.
    Platform::HGDIOBJ old = Platform::SelectObject(dc, bitmap.GetNativeHandle());

    ~CSelectedDIBFixture() override
    {
        // Takes the bitmap out of the DC while both still exist; the bitmap member is destroyed
        // after this body has run.
        Platform::SelectObject(dc, old);
        Platform::DeleteDC(dc);
    }

    void PaintRed(cairo_t* context, double x, double y, double w, double h)
    {
        cairo_set_source_rgb(context, 1, 0, 0);
        cairo_rectangle(context, x, y, w, h);
        cairo_fill(context);
    }

    // Returns the bounds of the DC's clip region, or -1 in each field if the DC has no clip. An
    // empty clip gives zeros, so the two cases can be told apart.
    Platform::RECT ClipBoxOfDC()
    {
        Platform::HRGN region = Platform::CreateRectRgn(0, 0, 0, 0);
        Platform::RECT box{-1, -1, -1, -1};
        if (Platform::GetClipRgn(dc, region) == 1)
            Platform::GetRgnBox(region, &box);
        Platform::DeleteObject(region);
        return box;
    }
};

TEST_F(CSelectedDIBFixture, ContextForADCDrawsAtItsViewportOriginWhichMovesIntoTheMatrix)
{
    Platform::SetViewportOrgEx(dc, 5, 7, nullptr);
    cairo_t* context = CreateContextForDC(dc);
    ASSERT_NE(context, nullptr);
    PaintRed(context, 0, 0, 1, 1);
    cairo_destroy(context);
    EXPECT_EQ(ReadPixelWord(bitmap, 5, 7), 0xFFFF0000u);
    EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), 0u);
    // The origin has gone into cairo's matrix. If it also stayed on the DC, the offset would be
    // applied twice.
    EXPECT_EQ(GetViewportOrigin(dc), Core::C2DPoint(0, 0));
    EXPECT_EQ(CreateContextForDC(nullptr), nullptr);
}

TEST_F(CSelectedDIBFixture, ContextForADCKeepsItsClipRegion)
{
    // The rectangle starts at 10 and is 10 wide and high, so 19 is the last pixel inside it and 20
    // the first outside.
    IntersectDCClipRect(dc, Core::C2DRectangle(10, 10, 10, 10));
    cairo_t* context = CreateContextForDC(dc);
    PaintRed(context, 0, 0, 30, 30);
    EXPECT_EQ(GetContextDC(context), dc);
    cairo_destroy(context);
    EXPECT_EQ(ReadPixelWord(bitmap, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(ReadPixelWord(bitmap, 19, 19), 0xFFFF0000u);
    EXPECT_EQ(ReadPixelWord(bitmap, 20, 20), 0u);
    EXPECT_EQ(ReadPixelWord(bitmap, 9, 15), 0u);
}

TEST_F(CSelectedDIBFixture, CairoClipBecomesTheDCClipRoundedAndMoved)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
    cairo_t* context = cairo_create(target);
    cairo_rectangle(context, 0.4, 0.5, 10, 10);
    cairo_clip(context);
    Platform::SetViewportOrgEx(dc, 2, 3, nullptr);
    // Each edge is rounded, then moved by the viewport origin: left 0.4 to 0 + 2 = 2, top 0.5 to 1
    // + 3 = 4, right 10.4 to 10 + 2 = 12, bottom 10.5 to 11 + 3 = 14.
    SelectCairoClipInDC(context, dc);
    Platform::RECT box = ClipBoxOfDC();
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.right, 12);
    EXPECT_EQ(box.bottom, 14);

    // A cairo clip can only shrink, so the first one is lifted before the next is set.
    cairo_reset_clip(context);
    cairo_translate(context, -2.5, 3.5);
    ApplyCairoOffsetToDC(context, dc);
    // The offset is added to the origin already set, with halves rounded away from zero: -2.5
    // becomes -3 and 3.5 becomes 4, which gives (-1, 7).
    EXPECT_EQ(GetViewportOrigin(dc), Core::C2DPoint(2 - 3, 3 + 4));

    // An empty clip must let nothing through, not lift the clip.
    cairo_rectangle(context, 0, 0, 0, 0);
    cairo_clip(context);
    SelectCairoClipInDC(context, dc);
    EXPECT_EQ(ClipBoxOfDC().right, 0) << "a clip, and an empty one";
    // SetPixel answers CLR_INVALID for a point outside the clip, which shows that the empty clip
    // really blocks drawing.
    EXPECT_EQ(Platform::SetPixel(dc, 0, 0, Platform::RGB(1, 1, 1)), Platform::CLR_INVALID);
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

TEST_F(CSelectedDIBFixture, ARegionWithoutRectanglesClipsEverything)
{
    cairo_t* context = CreateContextForDC(dc);
    Platform::HRGN empty = Platform::CreateRectRgn(0, 0, 0, 0);
    ClipContextToRegion(empty, context);
    PaintRed(context, 0, 0, 30, 30);
    EXPECT_EQ(ReadPixelWord(bitmap, 5, 5), 0u);
    Platform::DeleteObject(empty);
    cairo_destroy(context);
}

TEST_F(CSelectedDIBFixture, SurfaceAnswersItsDCAndItsTargetBitmap)
{
    CDIBBitmap picture(Core::C2DSize(6, 6), 32);
    std::unique_ptr<IDrawSurface> surface(picture.CreateDrawSurface());
    auto pictureDC = static_cast<Platform::HDC>(surface->GetInterface(IDrawSurface::DeviceContextGUID));
    ASSERT_NE(pictureDC, nullptr);
    EXPECT_EQ(Platform::GetCurrentObject(pictureDC, Platform::OBJ_BITMAP), picture.GetNativeHandle());
    auto* target = static_cast<IBitmap*>(surface->GetInterface(IDrawSurface::TargetBitmapGUID));
    ASSERT_NE(target, nullptr);
    // The returned object wraps the picture's own handle, so drawing on either reaches the same
    // pixels.
    EXPECT_EQ(target->GetNativeHandle(), picture.GetNativeHandle());
    EXPECT_EQ(surface->GetInterface(IDrawSurface::TargetBitmapGUID), target) << "kept";
    surface.reset();
    EXPECT_NE(picture.GetBits(), nullptr) << "the lent bitmap outlives the surface's adapter";

    // A recording surface stores drawing operations and has no pixels, so there is no bitmap to
    // hand out.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    EXPECT_EQ(CreateSurfaceBitmap(recording), nullptr) << "not a raster surface";
    cairo_surface_destroy(recording);
}

TEST(DrawingThroughADCTest, BitmapsWithoutACairoFormatAreDrawnThroughTheirDC)
{
    // Cairo has no packed format of three bytes per pixel; its RGB24 uses four.
    CDIBBitmap picture(Core::C2DSize(4, 4), 24);
    {
        std::unique_ptr<IDrawSurface> surface(picture.CreateDrawSurface());
        ASSERT_NE(surface, nullptr);
        surface->GetSource().SetRGB(0, 0, 1);
        // The surface is destroyed at the end of this block, before the rows are read, so the
        // pixels must have been written back by then.
        surface->Paint();
    }
    const auto* row = static_cast<const std::uint8_t*>(picture.GetBits());
    EXPECT_EQ(row[0], 255) << "blue written back into the 24-bit rows";
    EXPECT_EQ(row[2], 0);
}

TEST(BitmapFileLoadingTest, PixelsArePremultipliedAndAlphaReported)
{
    Zorvik::Tests::TempFolder folder;
    struct {
        const char* what;
        int bitsPerPixel;
        std::vector<std::uint8_t> rows;
        std::uint32_t pixel;
        bool hasAlpha;
    } cases[] = {
        {"32 bits", 32, {0, 100, 255, 128}, 0x80803200u, true},
        {"24 bits", 24, {0, 100, 255, 0}, 0xFFFF6400u, false},
        {"32 bits, every alpha 0", 32, {0, 100, 255, 0}, 0xFFFF6400u, false},
    };
    for (const auto& c : cases) {
        std::string path = folder.WriteFile("p.bmp", Zorvik::Tests::MakeBmpFile(1, 1, c.bitsPerPixel, c.rows));
        // Starts as the opposite of the expected answer, so the check fails if the loader leaves
        // it unwritten.
        bool hasAlpha = !c.hasAlpha;
        CBitmap bitmap(LoadWindowsBitmapFile(path.c_str(), &hasAlpha));
        ASSERT_EQ(bitmap.GetBitsPerPixel(), 32) << c.what;
        EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), c.pixel) << c.what;
        EXPECT_EQ(hasAlpha, c.hasAlpha) << c.what;
    }
    EXPECT_EQ(LoadWindowsBitmapFile("", nullptr), nullptr);
    EXPECT_EQ(LoadWindowsBitmapFile(folder.PathOf("none.bmp").c_str(), nullptr), nullptr);
}

TEST(BitmapFileLoadingTest, SavedPngHasTheBitmapsSize)
{
    Zorvik::Tests::TempFolder folder;
    CDIBBitmap bitmap(Core::C2DSize(7, 3), 32);
    std::string path = folder.PathOf("b.png");
    ASSERT_TRUE(SaveBitmapAsPNG(bitmap, path.c_str()));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 7);
    EXPECT_EQ(cairo_image_surface_get_height(read), 3);
    cairo_surface_destroy(read);
    CDIBBitmap empty(Core::C2DSize(0, 0), 32);
    // A bitmap without pixels is refused, even though the path itself can be written.
    EXPECT_FALSE(SaveBitmapAsPNG(empty, path.c_str()));
}

// A bitmap painted as a source or a mask stays alive while the surface paints with it, even
// after its holder is deleted.
TEST(BitmapPatternTest, APatternKeepsTheBitmapItPaintsWith)
{
    CDIBBitmap target(Core::C2DSize(4, 4), 32);
    const std::unique_ptr<IDrawSurface> surface = DrawOn(target);
    for (IDrawPatternSelect* select : {&surface->GetSource(), &surface->GetMask()}) {
        auto* bitmap = new CDIBBitmap(Core::C2DSize(4, 4), 32);
        // Kept so that the bitmap can still be asked about after its holder is deleted.
        const Platform::HBITMAP handle = bitmap->GetNativeHandle();
        select->SetBitmap(*bitmap, 0, 0, 0, 4);
        delete bitmap;
        Platform::BITMAP info{};
        EXPECT_NE(Platform::GetObject(handle, sizeof(info), &info), 0) << "the pattern still reads its rows";
        // Choosing a plain colour replaces the bitmap pattern, which held the last reference to
        // the bitmap; GetObject then answers 0 for the dead handle.
        select->SetRGB(0, 0, 0);
        EXPECT_EQ(Platform::GetObject(handle, sizeof(info), &info), 0) << "released with the pattern";
    }
}

} // namespace
} // namespace Zorvik::Graphics::Tests
