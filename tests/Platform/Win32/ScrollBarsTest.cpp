/*
 * Checks the scroll bars that belong to a window, through the calls that set and read them and
 * through the mouse. ScrollBarsTest sets a bar, reads back what was kept and scrolls a window's
 * contents. ScrollBarMouseTest feeds pointer moves, clicks and clock steps to the headless driver,
 * pumps until idle so that the messages reach the child's log, and compares the scroll commands as
 * a short string. Expected positions and pixels follow from the window sizes in the fixtures, so a
 * changed size means working them out again.
 */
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

// The popup has no border or caption, so its client corner is the window's corner, (100, 100) on
// the screen, and only the bar takes room from its 200 x 100 pixels.
class ScrollBarsTest : public ::testing::Test {
protected:
    ScrollBarsTest()
    {
        top = windowClass.Create(&log, nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{100, 100, 300, 200});
    }
    // The window goes here, before the members are destroyed, so that its last messages still find
    // the log and its class is still registered.
    ~ScrollBarsTest() override { DestroyWindow(top); }

    // All fields are filled, but the mask decides which of them count. The result is the position
    // the bar kept, after it was brought into range.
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

    // Members are built in this order and destroyed in reverse, so the driver is there before the
    // class is registered and until after it is unregistered.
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
    // A page of 100 in 0 to 500 gives the limit 500 - 100 + 1 = 401, so 450 becomes 401. A page of
    // 0 takes nothing off the range, so 150 stops at 100. A page of 80 in 0 to 50 is cut to the 51
    // positions there are, which leaves only position 0.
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
    // Only the range is in the mask, so the zero page and position are ignored: the page stays 100
    // and 300 is pulled back to 200 - 100 + 1 = 101.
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
    // The square covers y 50 to 60. Scrolled by -30 it lies at y 20 to 30, where the pixel (105,
    // 25) is read.
    cairo_rectangle(context, 100, 50, 10, 10);
    cairo_fill(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    ReleaseDC(top, dc);
    // Nothing may be left to paint here, so that the update rectangle read later comes from the
    // scroll alone.
    ValidateRect(top, nullptr);

    ASSERT_TRUE(ScrollWindow(top, 0, -30, nullptr, nullptr));
    EXPECT_EQ(driver.GetWindowPixel(top, 105, 25) & 0x00FFFFFF, 0xFF0000u) << "the pixels moved up";
    RECT place;
    GetWindowRect(child, &place);
    // The child's top goes from 40 to 10, counted from a client corner at y 100 on the screen.
    EXPECT_EQ(place.top, 100 + 10);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(top, &update, false));
    // Moving 100 rows up by 30 leaves rows 70 to 100 without content.
    EXPECT_LE(update.top, 70) << "the strip brought into view";
    EXPECT_GT(update.top, 0) << "the moved pixels are not painted again";
    EXPECT_EQ(update.bottom, 100);
    EXPECT_FALSE(ScrollWindow(top, 0, 5, &update, nullptr)) << "only the whole client area scrolls";
}

namespace {

// A child window of 200 x 100 (client) with both bars, its client corner at (110, 110) on the
// screen: the vertical bar spans x 310 to 327 (arrows y 110-127 and 193-210, the track
// between), the horizontal one y 210 to 227. The range 0-399 with a page of 100 gives a thumb
// of 16 pixels in the 66 of the vertical track and 300 positions to the 50 free pixels.
class ScrollBarMouseTest : public ::testing::Test {
protected:
    ScrollBarMouseTest()
    {
        top = windowClass.Create(&topLog, nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
        // The extra 17 pixels each way hold the bars, so the client area keeps its 200 x 100.
        child = windowClass.Create(&log, top, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                   RECT{10, 10, 10 + 200 + 17, 10 + 100 + 17});
        SetBar(SB_VERT, 0);
        SetBar(SB_HORZ, 0);
        // The messages and drawing of the set-up end here, so a test starts with drawn bars and an
        // empty log.
        driver.PumpUntilIdle();
        log.Clear();
    }
    ~ScrollBarMouseTest() override { DestroyWindow(top); }

    void SetBar(int bar, int position, int maximum = 399)
    {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = maximum;
        info.nPage = 100;
        info.nPos = position;
        SetScrollInfo(child, bar, &info, true);
    }
    // The scroll commands received, as "V3" or "H0", with the position of the thumb's.
    std::string Commands()
    {
        std::string commands;
        for (const CReceived& r : log.GetReceived()) {
            if (r.message != WM_VSCROLL && r.message != WM_HSCROLL)
                continue;
            commands += commands.empty() ? "" : " ";
            // The low word of wParam is the command and the high word the thumb's position, so a
            // drag to 90 reads "V5:90".
            commands += (r.message == WM_VSCROLL ? "V" : "H") + std::to_string(r.wParam & 0xFFFF);
            const WPARAM command = r.wParam & 0xFFFF;
            if (command == SB_THUMBTRACK || command == SB_THUMBPOSITION)
                commands += ":" + std::to_string(r.wParam >> 16);
        }
        // Emptying the log makes each call report only what came since the last one.
        log.Clear();
        return commands;
    }
    // Looks for client messages only; a press on a bar belongs to the non-client area, which has
    // mouse messages of its own.
    bool ReceivedClientMouse()
    {
        for (const CReceived& r : log.GetReceived())
            if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP || r.message == WM_MOUSEMOVE)
                return true;
        return false;
    }
    // A pixel of the top window's client area, where the child's bars are drawn.
    std::uint32_t Pixel(int screenX, int screenY) { return driver.GetWindowPixel(top, screenX - 100, screenY - 100); }

    Headless::CHeadlessDriver driver;
    CTestWindowClass windowClass{"ScrollBarMouseTestWindow"};
    CWindowLog topLog;
    CWindowLog log;
    HWND top = nullptr;
    HWND child = nullptr;
};

} // namespace

TEST_F(ScrollBarMouseTest, ClicksOnTheArrowsAndTheTrackSendLineAndPageCommands)
{
    // At position 0 the thumb covers y 127 to 143, so 180 is below it; at 300 it covers 177 to
    // 193, so 140 is above it. The digits are the SB_ codes: 0 and 1 step a line back or on, 2 and
    // 3 a page, and 8 ends the scrolling.
    struct CCase {
        const char* what;
        int position;
        POINT click;
        const char* commands;
    } cases[] = {
        {"up arrow", 150, {318, 115}, "V0 V8"},
        {"down arrow", 150, {318, 205}, "V1 V8"},
        {"track below the thumb", 0, {318, 180}, "V3 V8"},
        {"track above the thumb", 300, {318, 140}, "V2 V8"},
        {"left arrow", 150, {115, 218}, "H0 H8"},
        {"right arrow", 150, {305, 218}, "H1 H8"},
        {"the corner between the bars", 150, {318, 218}, ""},
    };
    for (const CCase& each : cases) {
        SetBar(SB_VERT, each.position);
        SetBar(SB_HORZ, each.position);
        log.Clear();
        driver.Click(each.click.x, each.click.y);
        driver.PumpUntilIdle();
        EXPECT_EQ(Commands(), each.commands) << each.what;
        EXPECT_FALSE(ReceivedClientMouse()) << each.what;
    }

    // A range of 0 to 99 fits into the page of 100, so 0 is the only position.
    SetBar(SB_VERT, 0, 99);
    log.Clear();
    driver.Click(318, 205);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "") << "nothing to scroll: the bar takes no commands";
}

// The window moves the position by a page for each page command, as a scrolled view does.
TEST_F(ScrollBarMouseTest, AHeldPartRepeatsItsCommandUntilTheThumbReachesThePointer)
{
    // The bar only asks for scrolling. If nobody stored the new position, the thumb would stay at
    // the top and never reach the pointer. Other commands go on to DefWindowProc, so the arrow
    // presses below leave the position at 0.
    log.handler = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
        if (message != WM_VSCROLL || (wParam & 0xFFFF) != SB_PAGEDOWN)
            return false;
        SCROLLINFO info;
        info.fMask = SIF_POS;
        GetScrollInfo(hwnd, SB_VERT, &info);
        info.nPos += 100;
        SetScrollInfo(hwnd, SB_VERT, &info, true);
        answer = 0;
        return true;
    };
    driver.MoveMouse(318, 205);
    driver.PressButton(Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    // The press sends one command at once; the first repeat is due at 400 on the clock and the
    // next ones 50 apart, so 399 must bring none.
    driver.AdvanceClock(399);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "V1") << "a pause before the first repeat";
    driver.AdvanceClock(1);
    driver.PumpUntilIdle();
    driver.AdvanceClock(50);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "V1 V1");
    driver.ReleaseButton(Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    driver.AdvanceClock(500);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "V8") << "the release ends the repeats";

    // The thumb starts at the top; pages take it to the pointer at y 180 in three steps.
    driver.MoveMouse(318, 180);
    driver.PressButton(Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    // Each page of 100 moves the thumb by nearly 17 pixels: its top goes from y 127 to about 143,
    // 160 and 177, and there it covers y 180. The press and the first two steps send the three
    // pages, and the other three steps must send nothing.
    for (int step = 0; step < 5; ++step) {
        driver.AdvanceClock(step == 0 ? 400 : 50);
        driver.PumpUntilIdle();
    }
    driver.ReleaseButton(Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "V3 V3 V3 V8");
}

TEST_F(ScrollBarMouseTest, TheThumbFollowsTheDragAndIsDrawnWhereItGoes)
{
    // At position 0 the thumb covers y 127 to 143, so the first sample lies on it and the second
    // on the bare track.
    const std::uint32_t thumb = Pixel(318, 135);
    const std::uint32_t track = Pixel(318, 160);
    ASSERT_NE(thumb, track) << "the bar is drawn";

    driver.MoveMouse(318, 135);
    driver.PressButton(Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    // The pointer is 15 pixels below the press, at 6 positions a pixel: 90. The next move, to y
    // 160, is 25 pixels below it and gives 150.
    driver.MoveMouse(318, 150);
    driver.PumpUntilIdle();
    driver.MoveMouse(400, 160);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "V5:90 V5:150") << "the pointer may leave the bar while it drags";
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(child, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, 150);
    EXPECT_EQ(info.nPos, 0) << "the window moves the position itself";
    // For 150 the thumb is drawn from y 152 to 168, so the two samples have changed places.
    EXPECT_EQ(Pixel(318, 160), thumb) << "the thumb is drawn at the track position";
    EXPECT_EQ(Pixel(318, 135), track);

    // The release reports the last track position as SB_THUMBPOSITION and then ends the scrolling.
    // No handler stores that position here, so it is still 0 and the thumb goes back to the top.
    driver.ReleaseButton(Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Commands(), "V4:150 V8");
    EXPECT_FALSE(ReceivedClientMouse());
    EXPECT_EQ(Pixel(318, 135), thumb) << "released, the thumb shows the position again";

    driver.MoveMouse(150, 150);
    driver.PumpUntilIdle();
    EXPECT_TRUE(ReceivedClientMouse()) << "after the release the client area has the pointer again";
}

TEST_F(ScrollBarMouseTest, ThePartsRepaintedByTheParentGetTheirBarsAgain)
{
    const std::uint32_t thumb = Pixel(318, 135);
    // The top window was created without WS_CLIPCHILDREN, so its white can cover the child's bars.
    topLog.handler = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        cairo_surface_t* surface = CreateSurfaceForDC(dc);
        cairo_t* context = cairo_create(surface);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        EndPaint(hwnd, &paint);
        answer = 0;
        return true;
    };
    // In the top window's client coordinates; on the screen it is x 315 to 325 and y 120 to 150, a
    // part of the vertical bar that holds the pixel checked below.
    const RECT underTheBar{215, 20, 225, 50};
    InvalidateRect(top, &underTheBar, true);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(318, 135), thumb);
    EXPECT_EQ(Pixel(400, 300) & 0xFFFFFF, 0xFFFFFFu) << "the parent painted";
}
