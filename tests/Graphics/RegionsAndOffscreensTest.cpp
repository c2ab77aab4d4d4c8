/*
 * Tests the empty, clipped and detached cases of regions, offscreen bitmaps and surfaces that draw
 * into a given device context. The region test works on rectangles alone. The other two draw
 * through a surface and read pixels back by another way, GDI for the offscreen and the headless
 * driver for the window, so a pass shows that the colour reached its target.
 */
#include "PixelReading.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Windows.h"
#include "Zorvik/Graphics/CAdaptedCairoSurface.h"
#include "Zorvik/Graphics/COffscreen.h"
#include "Zorvik/Graphics/CSimple2DRegion.h"

#include <gtest/gtest.h>

namespace Zorvik::Graphics::Tests {
namespace {

TEST(Simple2DRegionTest, EmptyIntersectionsAndOffsets)
{
    CSimple2DRegion empty(Core::C2DRectangle(0, 0, 0, 0));
    EXPECT_TRUE(empty.IsEmpty());
    empty.Intersect(Core::C2DRectangle(0, 0, 50, 50));
    EXPECT_TRUE(empty.IsEmpty());

    CSimple2DRegion region(Core::C2DRectangle(0, 0, 10, 10));
    Core::C2DRectangle box;
    // Rectangles are x, y, width and height: 0 to 10 and 5 to 15 share 5 to 10, so the box is 5
    // wide. The region itself must not shrink to it.
    region.GetIntersectionBox(box, Core::C2DRectangle(5, 5, 10, 10));
    EXPECT_EQ(box, Core::C2DRectangle(5, 5, 5, 5));
    EXPECT_EQ(region.GetBoundingBox(), Core::C2DRectangle(0, 0, 10, 10));
    std::unique_ptr<ISimple2DRegion> copy(region.Clone());
    region.Offset(Core::C2DVector(3, -2));
    EXPECT_EQ(region.GetBoundingBox(), Core::C2DRectangle(3, -2, 10, 10));
    EXPECT_EQ(copy->GetBoundingBox(), Core::C2DRectangle(0, 0, 10, 10));
}

TEST(OffscreenTest, EmptyAndDrawable)
{
    // One zero side is enough: 0 x 20 reports 0 x 0 and has neither handle nor surface.
    CDDBOffscreen none(Core::C2DSize(0, 20));
    EXPECT_EQ(none.GetNativeHandle(), nullptr);
    EXPECT_EQ(none.GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(none.CreateDrawSurface(), nullptr);

    CDDBOffscreen offscreen(Core::C2DSize(8, 6));
    EXPECT_EQ(offscreen.GetSize(), Core::C2DSize(8, 6));
    std::unique_ptr<IDrawSurface> surface(offscreen.CreateDrawSurface());
    ASSERT_NE(surface, nullptr);
    surface->GetSource().SetRGB(0, 1, 0);
    surface->Paint();
    surface.reset();
    Platform::HDC dc = Platform::CreateCompatibleDC(nullptr);
    Platform::HGDIOBJ old = Platform::SelectObject(dc, offscreen.GetNativeHandle());
    EXPECT_EQ(Platform::GetPixel(dc, 7, 5), Platform::RGB(0, 255, 0));
    // A bitmap must not be deleted while a device context has it selected, and offscreen is
    // destroyed at the end of this scope.
    Platform::SelectObject(dc, old);
    Platform::DeleteDC(dc);
}

Platform::LRESULT OffscreenTestWindowProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                               Platform::LPARAM lParam)
{
    return Platform::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(AdaptedDrawSurfaceTest, DrawsIntoAWindowAndGoesInertWhenDetached)
{
    Platform::Headless::CHeadlessDriver driver;
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.lpfnWndProc = OffscreenTestWindowProcedure;
    record.lpszClassName = "Zorvik Adapted Surface Test";
    ASSERT_NE(Platform::RegisterClassEx(&record), 0);
    Platform::HWND top = Platform::CreateWindowEx(0, record.lpszClassName, "", 0, 0, 0, 20, 20, nullptr, nullptr,
                                                  nullptr, nullptr);
    // The child covers x 4 to 13 and y 6 to 15 of the top window, so (14, 6) below is the first
    // pixel to its right.
    Platform::HWND child = Platform::CreateWindowEx(0, record.lpszClassName, "", Platform::WS_CHILD, 4, 6, 10, 10,
                                                    top, nullptr, nullptr, nullptr);
    Platform::HDC dc = Platform::GetDC(child);
    std::unique_ptr<IAdaptedDrawSurface> surface(CreateAdaptedDrawSurface(dc));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->GetInterface(IDrawSurface::DeviceContextGUID), dc);
    surface->GetSource().SetRGB(1, 0, 0);
    surface->GetPath().Rectangle(0, 0, 50, 50);
    surface->FillPath();
    EXPECT_EQ(driver.GetWindowPixel(top, 4, 6), 0xFFFF0000u);
    EXPECT_EQ(driver.GetWindowPixel(top, 14, 6), 0u) << "clipped to the child";

    EXPECT_EQ(surface->Detach(), dc);
    EXPECT_EQ(surface->Detach(), nullptr);
    // Blue would replace the red at (4, 6) if a detached surface still drew.
    surface->GetSource().SetRGB(0, 0, 1);
    surface->Paint();
    surface->WriteText("after");
    EXPECT_EQ(driver.GetWindowPixel(top, 4, 6), 0xFFFF0000u) << "nothing drawn after the hand-back";
    surface.reset();
    EXPECT_EQ(CreateAdaptedDrawSurface(nullptr), nullptr);
    // Detach left the device context to the test, which releases it while the child still exists.
    // Destroying the top window takes the child along, and the class can go only after its
    // windows.
    Platform::ReleaseDC(child, dc);
    Platform::DestroyWindow(top);
    Platform::UnregisterClass(record.lpszClassName, nullptr);
}

} // namespace
} // namespace Zorvik::Graphics::Tests
