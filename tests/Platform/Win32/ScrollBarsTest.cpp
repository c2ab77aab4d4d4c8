#include "Platform/Win32/ScrollBars.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "TestWindow.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace PlatformTests;

namespace {

class ScrollBarsTest : public ::testing::Test {
protected:
    ScrollBarsTest()
    {
        top = windowClass.Create(&log, nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{100, 100, 300, 200});
    }
    ~ScrollBarsTest() override { DestroyWindow(top); }

    int SetBar(UINT mask, int minimum, int maximum, UINT page, int position)
    {
        SCROLLINFO info;
        info.fMask = mask;
        info.nMin = minimum;
        info.nMax = maximum;
        info.nPage = page;
        info.nPos = position;
        return SetScrollInfo(top, SB_VERT, &info, true);
    }

    Headless::CHeadlessDriver driver;
    CTestWindowClass windowClass{"ScrollBarsTestWindow"};
    CWindowLog log;
    HWND top = nullptr;
};

} // namespace

TEST_F(ScrollBarsTest, ABarTakesItsPartOfTheNonClientArea)
{
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.bottom, 100);
}

// The page covers the end of the range: the largest position is maximum - page + 1.
TEST_F(ScrollBarsTest, PositionsAreKeptWithinTheRangeLessThePage)
{
    struct CCase {
        int maximum;
        UINT page;
        int asked;
        int kept;
    } cases[] = {
        {100, 100, 50, 1}, {100, 0, 150, 100}, {500, 100, 450, 401}, {500, 100, -5, 0}, {50, 80, 3, 0},
    };
    for (const CCase& each : cases) {
        EXPECT_EQ(SetBar(SIF_RANGE | SIF_PAGE | SIF_POS, 0, each.maximum, each.page, each.asked), each.kept)
            << each.maximum << " " << each.page << " " << each.asked;
        SCROLLINFO read;
        read.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(top, SB_VERT, &read));
        EXPECT_EQ(read.nPos, each.kept);
        EXPECT_LE(read.nPage, static_cast<UINT>(each.maximum + 1));
    }
    SetBar(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 500, 100, 300);
    EXPECT_EQ(SetBar(SIF_RANGE, 0, 200, 0, 0), 101) << "a smaller range pulls the position in";
    EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, nullptr, false), 0);
}

TEST_F(ScrollBarsTest, ScrollingMovesChildrenAndPixelsAndInvalidatesWhatItUncovers)
{
    HWND child = windowClass.Create(&log, top, WS_CHILD | WS_VISIBLE, RECT{10, 40, 60, 90});
    driver.PumpUntilIdle();
    HDC dc = GetDC(top);
    cairo_surface_t* surface = CreateSurfaceForDC(dc);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_rectangle(context, 100, 50, 10, 10);
    cairo_fill(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    ReleaseDC(top, dc);
    ValidateRect(top, nullptr);

    ASSERT_TRUE(ScrollWindow(top, 0, -30, nullptr, nullptr));
    EXPECT_EQ(driver.GetWindowPixel(top, 105, 25) & 0x00FFFFFF, 0xFF0000u) << "the pixels moved up";
    RECT place;
    GetWindowRect(child, &place);
    EXPECT_EQ(place.top, 100 + 10);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(top, &update, false));
    EXPECT_LE(update.top, 70) << "the strip brought into view";
    EXPECT_GT(update.top, 0) << "the moved pixels are not painted again";
    EXPECT_EQ(update.bottom, 100);
    EXPECT_FALSE(ScrollWindow(top, 0, 5, &update, nullptr)) << "only the whole client area scrolls";
}
