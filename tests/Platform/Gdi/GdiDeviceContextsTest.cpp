/*
 * Checks device contexts, regions and window drawing by setting pixels and seeing where they land.
 * The memory tests draw into a CMemoryDCFixture and move its origin, clip it or copy from it. The
 * region test needs no context and compares rectangles, whose right and bottom edges lie outside
 * the area. The window test runs on the headless driver: it paints through a cairo surface made
 * for a child's context and then reads the pixels of the top-level window.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace PlatformTests {
namespace {

using namespace Platform;

// A memory device context over a fresh top-down 32-bit bitmap, for the test's life.
class CMemoryDCFixture {
public:
    // The negative height puts row 0 at the top, and the replaced object is kept so that the
    // destructor can put it back.
    CMemoryDCFixture(int width, int height)
    {
        BITMAPINFO info;
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    // The order matters: the bitmap has to leave the context before it can be deleted.
    ~CMemoryDCFixture()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }

    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

TEST(GdiDeviceContextTest, ViewportOriginMovesLogicalPoints)
{
    CMemoryDCFixture fixture(20, 20);
    // Starts at values other than the default origin, so that the check shows the call wrote to
    // it.
    POINT previous{1, 1};
    EXPECT_TRUE(SetViewportOrgEx(fixture.dc, 5, 7, &previous));
    EXPECT_EQ(previous.x, 0);
    SetPixel(fixture.dc, 0, 0, RGB(1, 2, 3));
    SetViewportOrgEx(fixture.dc, 0, 0, nullptr);
    EXPECT_EQ(GetPixel(fixture.dc, 5, 7), RGB(1, 2, 3));
    // The origin was set back to (0, 0) above, so the offset gives (-2, 3). Logical (7, 4) then
    // falls on device (5, 7), the pixel written earlier.
    OffsetViewportOrgEx(fixture.dc, -2, 3, nullptr);
    POINT origin;
    GetViewportOrgEx(fixture.dc, &origin);
    EXPECT_EQ(origin.x, -2);
    EXPECT_EQ(origin.y, 3);
    EXPECT_EQ(GetPixel(fixture.dc, 7, 4), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(fixture.dc, 30, 0), CLR_INVALID);
}

TEST(GdiDeviceContextTest, ClipRegionLimitsDrawingAndIsSavedWithTheState)
{
    CMemoryDCFixture fixture(20, 20);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    // Returns 0 when the context has no clip region and 1 when it has one, which is then copied
    // into the given region.
    EXPECT_EQ(GetClipRgn(fixture.dc, region), 0);
    // The result is the saved level, the first being 1; RestoreDC with -1 goes back to the latest
    // one.
    EXPECT_EQ(SaveDC(fixture.dc), 1);
    EXPECT_EQ(IntersectClipRect(fixture.dc, 10, 10, 20, 20), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(fixture.dc, region), 1);
    RECT box;
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_EQ(SetPixel(fixture.dc, 5, 5, RGB(9, 9, 9)), CLR_INVALID);
    EXPECT_NE(SetPixel(fixture.dc, 15, 15, RGB(9, 9, 9)), CLR_INVALID);
    EXPECT_TRUE(RestoreDC(fixture.dc, -1));
    EXPECT_EQ(GetClipRgn(fixture.dc, region), 0);
    EXPECT_FALSE(RestoreDC(fixture.dc, -1)) << "nothing left to restore";

    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    SelectClipRgn(fixture.dc, empty);
    EXPECT_EQ(SetPixel(fixture.dc, 15, 15, RGB(1, 1, 1)), CLR_INVALID) << "an empty clip lets nothing through";
    // A null region removes the clip, the opposite of an empty one. The pixel still has its
    // earlier colour, so the refused write changed nothing.
    SelectClipRgn(fixture.dc, nullptr);
    EXPECT_EQ(GetPixel(fixture.dc, 15, 15), RGB(9, 9, 9));
    DeleteObject(region);
    DeleteObject(empty);
}

TEST(GdiDeviceContextTest, BitBltCopiesBetweenContextsAndWithinOne)
{
    CMemoryDCFixture source(10, 10);
    CMemoryDCFixture target(10, 10);
    SetPixel(source.dc, 2, 3, RGB(50, 60, 70));
    // The source point (2, 3) is (1, 1) into the copied area, so it arrives at (6, 6). The second
    // copy takes it from there to (1, 1) in the same context.
    EXPECT_TRUE(BitBlt(target.dc, 5, 5, 4, 4, source.dc, 1, 2, SRCCOPY));
    EXPECT_EQ(GetPixel(target.dc, 6, 6), RGB(50, 60, 70));
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 4, 4, target.dc, 5, 5, SRCCOPY));
    EXPECT_EQ(GetPixel(target.dc, 1, 1), RGB(50, 60, 70));
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 0x00EE0086)) << "only SRCCOPY";
}

TEST(GdiRegionTest, CombiningOffsettingAndReadingRectangles)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(20, 0, 30, 10);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, a, b, RGN_OR), COMPLEXREGION);
    // The first call, without a buffer, gives the size in bytes; the second fills a block of that
    // size.
    DWORD size = GetRegionData(result, 0, nullptr);
    std::vector<char> block(size);
    auto* data = reinterpret_cast<RGNDATA*>(block.data());
    ASSERT_EQ(GetRegionData(result, size, data), size);
    ASSERT_EQ(data->rdh.nCount, 2u);
    const auto* rectangles = reinterpret_cast<const RECT*>(data->Buffer);
    // Rectangles come from left to right, so the second one is b.
    EXPECT_EQ(rectangles[1].left, 20);
    EXPECT_EQ(rectangles[1].right, 30);
    EXPECT_EQ(CombineRgn(result, a, b, RGN_AND), NULLREGION);
    // Filled with ones so that the check can tell that an empty region sets the box to zero.
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetRgnBox(result, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    // The region becomes (3, -2) to (13, 8), which holds (12, 7) but not (13, 7).
    EXPECT_EQ(OffsetRgn(a, 3, -2), SIMPLEREGION);
    GetRgnBox(a, &box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, -2);
    EXPECT_TRUE(PtInRegion(a, 12, 7));
    EXPECT_FALSE(PtInRegion(a, 13, 7));
    for (HRGN r : {a, b, result})
        DeleteObject(r);
}

LRESULT PlainWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(GdiWindowDCTest, ChildDrawsIntoItsTopLevelAtItsOffsetClippedToItsParent)
{
    // The driver is declared first so that it is there before the windows are made and lasts until
    // they are gone.
    Headless::CHeadlessDriver driver;
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.lpfnWndProc = PlainWindowProcedure;
    record.lpszClassName = "Zorvik Gdi Test Window";
    ASSERT_NE(RegisterClassEx(&record), 0);
    HWND top = CreateWindowEx(0, record.lpszClassName, "", 0, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    // The panel covers x 10 to 29 and y 5 to 24 of the top-level window. The child starts at (15,
    // 10) and is larger than the panel, so 15 x 15 pixels of it remain visible.
    HWND panel = CreateWindowEx(0, record.lpszClassName, "", WS_CHILD, 10, 5, 20, 20, top, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, record.lpszClassName, "", WS_CHILD, 5, 5, 50, 50, panel, nullptr, nullptr, nullptr);

    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), child);
    cairo_surface_t* surface = CreateSurfaceForDC(dc);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(GetDCOfSurface(surface), dc);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    // The cairo context holds its own reference to the surface, so both have to be released.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    EXPECT_EQ(driver.GetWindowPixel(top, 15, 10), 0xFFFF0000u) << "the child's origin";
    EXPECT_EQ(driver.GetWindowPixel(top, 29, 24), 0xFFFF0000u) << "the panel's last pixel";
    EXPECT_EQ(driver.GetWindowPixel(top, 30, 10), 0u) << "beyond the panel";
    EXPECT_EQ(driver.GetWindowPixel(top, 14, 10), 0u) << "left of the child";
    EXPECT_EQ(driver.GetWindowPixel(child, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(GetPixel(dc, 14, 14), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 15, 15), CLR_INVALID) << "outside the parent";
    // The refused release leaves the context valid, so the next call can still return it.
    EXPECT_EQ(ReleaseDC(top, dc), 0) << "released to its own window only";
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    DestroyWindow(top);
    UnregisterClass(record.lpszClassName, nullptr);
}

} // namespace
} // namespace PlatformTests
