/*
 * Exercises the window manager on the headless driver: coordinates and their bounds, z-order and
 * parents, visibility, focus and capture, styles and text, and painting. The tests create logging
 * windows, call the window functions directly and compare the results and the messages left in the
 * logs. Painting waits for PumpUntilIdle unless a redraw is asked for at once. A log is cleared
 * before a step whose messages are compared as a whole list. Each test destroys its windows
 * itself, as the fixture does not, so that no window is left pointing to a log that is gone.
 */
#include "TestWindow.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Brushes.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <cairo.h>

namespace PlatformTests {

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int CountOf(const std::vector<UINT>& messages, UINT message)
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

// The driver is the first member, so it exists before the class is registered and is destroyed
// last.
class WindowManagerTest : public ::testing::Test {
protected:
    Headless::CHeadlessDriver driver;
    CTestWindowClass windowClass{"WindowManagerTestClass"};
    CWindowLog topLog;
    CWindowLog childLog;
};

TEST_F(WindowManagerTest, CoordinatesGoThroughFramesAndParents)
{
    HWND top = windowClass.Create(&topLog, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 50, 400, 350});
    HWND child = windowClass.Create(&childLog, top, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 20, 60, 50});
    ASSERT_NE(child, nullptr);

    // The frame takes 4 pixels on each side and the caption 20 more at the top, so the top edge
    // moves by 24 and the others by 4.
    RECT frame{0, 0, 200, 100};
    ASSERT_TRUE(AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, false, 0));
    EXPECT_TRUE(SameRect(frame, RECT{-4, -24, 204, 104})) << "thick frame and caption";

    RECT client;
    // Of the window's 300 x 300, 300 - 4 - 4 = 292 remain across and 300 - 24 - 4 = 272 down.
    GetClientRect(top, &client);
    EXPECT_TRUE(SameRect(client, RECT{0, 0, 292, 272}));
    RECT childRect;
    GetWindowRect(child, &childRect);
    EXPECT_TRUE(SameRect(childRect, RECT{114, 94, 164, 124})) << "the parent's client corner is (104, 74)";
    POINT point{0, 0};
    ClientToScreen(child, &point);
    EXPECT_EQ(point.x, 115) << "inside the child's border";
    EXPECT_EQ(point.y, 95);
    ScreenToClient(top, &point);
    EXPECT_EQ(point.x, 11);
    // A point in the child's client area gains the child's place and its border of 1: 1 + 10 + 1 =
    // 12 and 1 + 20 + 1 = 22.
    POINT mapped{1, 1};
    MapWindowPoints(child, top, &mapped, 1);
    EXPECT_EQ(mapped.x, 12);
    EXPECT_EQ(mapped.y, 22);

    childLog.Clear();
    ASSERT_TRUE(MoveWindow(child, 30, 40, 70, 80, true));
    GetWindowRect(child, &childRect);
    EXPECT_TRUE(SameRect(childRect, RECT{134, 114, 204, 194}));
    EXPECT_EQ(childLog.GetMessages(), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // The low word is x and the high word y. The border of 1 turns the place (30, 40) into (31,
    // 41), and the size 70 x 80 into 68 x 78.
    EXPECT_EQ(childLog.GetReceived()[0].lParam, (41 << 16) | 31) << "the client corner in the parent";
    EXPECT_EQ(childLog.GetReceived()[1].lParam, (78 << 16) | 68) << "the client size";
    childLog.Clear();
    MoveWindow(child, 30, 40, 70, 80, true);
    EXPECT_TRUE(childLog.GetMessages().empty()) << "nothing changed";

    const RECT screenPlace{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                           GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    EXPECT_TRUE(SameRect(screenPlace, RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    DestroyWindow(top);
}

// Places and sizes at the ends of int are held within 2^24, so that the sums of frames,
// parents' origins and sizes made from them cannot overflow (the sanitizer checks them).
TEST_F(WindowManagerTest, ExtremePlacesAndSizesAreHeldWithinBounds)
{
    constexpr int kMax = 1 << 24;
    HWND top = CreateWindowEx(0, "WindowManagerTestClass", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 2147483647,
                              -2147483647, 2147483647, 2147483647, nullptr, nullptr, TestInstance(), &topLog);
    ASSERT_NE(top, nullptr);
    HWND child = windowClass.Create(&childLog, top, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 20, 60, 50});
    // Places are held to -2^24 up to 2^24 and sizes to 0 up to 2^24, each by itself, before the
    // edges are added up. A width of -5 becomes 0, so left and right meet, while a height of 7
    // stays. The smallest int is written as a difference because its digits alone do not fit an
    // int.
    const struct {
        int x, y, width, height;
        RECT rect;
    } rows[] = {
        {2147483647, 2147483647, 2147483647, 2147483647, RECT{kMax, kMax, 2 * kMax, 2 * kMax}},
        {-2147483647 - 1, 0, -5, -2147483647 - 1, RECT{-kMax, 0, -kMax, 0}},
        {kMax + 1, -kMax - 1, kMax + 1, 7, RECT{kMax, -kMax, 2 * kMax, -kMax + 7}},
    };
    RECT rect;
    ASSERT_TRUE(GetWindowRect(top, &rect));
    EXPECT_TRUE(SameRect(rect, RECT{kMax, -kMax, 2 * kMax, 0}));
    for (const auto& row : rows) {
        ASSERT_TRUE(MoveWindow(top, row.x, row.y, row.width, row.height, true));
        ASSERT_TRUE(GetWindowRect(top, &rect));
        EXPECT_TRUE(SameRect(rect, row.rect)) << rect.left << " " << rect.top << " " << rect.right << " " << rect.bottom;
        // The child's place counts from the parent's client corner, so an edge can add up three
        // such values, about 3 * 2^24, which is still far below 2^31. Only success is checked
        // here, as the point is that the sums are made.
        ASSERT_TRUE(MoveWindow(child, row.x, row.y, row.width, row.height, true));
        POINT corner{0, 0};
        EXPECT_TRUE(ClientToScreen(child, &corner));
        EXPECT_TRUE(GetWindowRect(child, &rect));
        driver.PumpUntilIdle();
    }
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, ZOrderWalksAndReparenting)
{
    HWND top = windowClass.Create(&topLog, nullptr, WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND a = windowClass.Create(nullptr, top, WS_CHILD | WS_VISIBLE);
    HWND b = windowClass.Create(nullptr, top, WS_CHILD | WS_VISIBLE);
    HWND c = windowClass.Create(nullptr, top, WS_CHILD | WS_VISIBLE);
    // Lists the children from the top of the z-order to the bottom.
    auto order = [&] {
        std::vector<HWND> windows;
        for (HWND w = GetWindow(top, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
            windows.push_back(w);
        return windows;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a})) << "a new window comes on top";
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), c);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);

    // With these flags the zero place and size are ignored, so the calls below change the order
    // alone.
    const UINT zOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, zOnly);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
    SetWindowPos(c, b, 0, 0, 0, 0, zOnly);
    EXPECT_EQ(order(), (std::vector<HWND>{b, c, a})) << "just below b";
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, zOnly);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, zOnly | SWP_NOZORDER);
    EXPECT_EQ(GetWindow(a, GW_OWNER), nullptr) << "a child has no owner";

    HWND other = windowClass.Create(nullptr, nullptr, WS_VISIBLE);
    // The parent argument makes top the owner of a WS_POPUP window, where it makes it the parent
    // of a WS_CHILD one.
    HWND owned = windowClass.Create(nullptr, top, WS_POPUP);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, zOnly);
    EXPECT_EQ(GetWindow(other, GW_HWNDFIRST), top) << "top-most windows lie above the others";
    // HWND_TOP lifts a window above those of its own kind only, so it stays below the top-most
    // one.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, zOnly);
    EXPECT_EQ(GetWindow(other, GW_HWNDFIRST), top);

    // The result is the former parent. b leaves top's children and becomes the only child of
    // other, so it has no next sibling.
    EXPECT_EQ(SetParent(b, other), top);
    EXPECT_EQ(GetParent(b), other);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c})) << "the owned window is no child";
    EXPECT_EQ(GetWindow(other, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_TRUE(IsChild(other, b));
    EXPECT_EQ(SetParent(other, b), nullptr) << "a window cannot go under its own child";
    DestroyWindow(other);
    EXPECT_FALSE(IsWindow(b));
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(owned)) << "owned windows go with their owner";
}

TEST_F(WindowManagerTest, VisibilityEnableFocusActivationAndCapture)
{
    HWND top = windowClass.Create(&topLog, nullptr, 0, RECT{0, 0, 100, 100});
    HWND child = windowClass.Create(&childLog, top, WS_CHILD | WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(child)) << "the parent is hidden";
    // The result tells whether the window was visible before, not whether the call worked.
    EXPECT_FALSE(ShowWindow(top, SW_SHOWNORMAL));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(GetActiveWindow(), top) << "shown normally, it is activated";
    EXPECT_EQ(GetFocus(), top) << "and takes the focus";

    childLog.Clear();
    topLog.Clear();
    // The result is the window that had the focus before; that one hears of its loss and the new
    // one of its gain.
    EXPECT_EQ(SetFocus(child), top);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(topLog.GetMessages(), (std::vector<UINT>{WM_KILLFOCUS}));
    EXPECT_EQ(childLog.GetMessages(), (std::vector<UINT>{WM_SETFOCUS}));

    childLog.Clear();
    // The result tells whether the window was disabled before, hence false here and true when it
    // is enabled again below.
    EXPECT_FALSE(EnableWindow(child, false));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window keeps no focus";
    // The focus is given up first, and WM_ENABLE follows with 0 in wParam for disabled.
    EXPECT_EQ(childLog.GetMessages(), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
    EXPECT_EQ(childLog.GetReceived()[1].wParam, 0u);
    EXPECT_TRUE(EnableWindow(child, true));

    EXPECT_EQ(SetCapture(child), nullptr);
    EXPECT_EQ(GetCapture(), child);
    childLog.Clear();
    // The capture passes on without a release in between, and the former holder learns of it from
    // WM_CAPTURECHANGED.
    EXPECT_EQ(SetCapture(top), child);
    EXPECT_EQ(childLog.GetMessages(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);

    childLog.Clear();
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(childLog.GetMessages(), (std::vector<UINT>{WM_SHOWWINDOW}));

    HWND second = windowClass.Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 10, 10});
    // Cleared after the second window was created, so the one WM_ACTIVATE counted below comes from
    // SetActiveWindow and not from the creation.
    topLog.Clear();
    SetActiveWindow(second);
    EXPECT_EQ(CountOf(topLog.GetMessages(), WM_ACTIVATE), 1);
    EXPECT_EQ(topLog.GetReceived()[0].wParam, WA_INACTIVE);
    EXPECT_EQ(GetFocus(), second);
    DestroyWindow(second);
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowManagerTest, StylesLayeredAlphaAndText)
{
    HWND top = windowClass.Create(&topLog, nullptr, 0, RECT{0, 0, 10, 10});
    EXPECT_FALSE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA)) << "not layered";
    SetWindowLong(top, GWL_EXSTYLE, static_cast<LONG>(WS_EX_LAYERED));
    EXPECT_TRUE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA));
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(top, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, LWA_ALPHA);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(top, GWL_EXSTYLE)), WS_EX_LAYERED);

    EXPECT_TRUE(SetWindowText(top, "Zürich"));
    EXPECT_EQ(GetWindowTextLength(top), 7) << "UTF-8 bytes";
    // Room for four bytes and the terminator: Z, the two bytes of the umlaut, and r. The length
    // returned leaves the terminator out.
    char text[5];
    EXPECT_EQ(GetWindowText(top, text, sizeof text), 4);
    EXPECT_STREQ(text, "Z\xC3\xBCr");

    HWND owner = windowClass.Create(nullptr, nullptr, 0);
    // For a top-level window this index sets the owner, not a parent.
    SetWindowLongPtr(top, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    EXPECT_EQ(GetWindow(top, GW_OWNER), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(top)) << "an owned window goes with the owner it was given";
}

TEST_F(WindowManagerTest, PaintComesOnlyOnAnEmptyQueueWithTheGatheredRegion)
{
    std::vector<RECT> painted;
    // BeginPaint takes over the update region and empties it; without that the window would be due
    // for painting again at once.
    topLog.handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        painted.push_back(paint.rcPaint);
        EndPaint(hwnd, &paint);
        answer = 0;
        return true;
    };
    HWND top = windowClass.Create(&topLog, nullptr, WS_VISIBLE, RECT{0, 0, 100, 80});
    driver.PumpUntilIdle();
    ASSERT_EQ(painted.size(), 1u) << "a visible new window paints";
    EXPECT_TRUE(SameRect(painted[0], RECT{0, 0, 100, 80}));

    painted.clear();
    topLog.Clear();
    // The two rectangles do not touch, so the update region is complex, and rcPaint is the box
    // around both, {10, 5, 40, 20}. No erasing is asked for, which keeps WM_ERASEBKGND out of the
    // list compared below.
    RECT first{10, 10, 20, 20};
    RECT second{30, 5, 40, 15};
    InvalidateRect(top, &first, false);
    InvalidateRect(top, &second, false);
    // Posted after the invalidations but delivered before the paint, which comes only when nothing
    // else is queued.
    PostMessage(top, WM_USER, 0, 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(top, region, false), COMPLEXREGION);
    driver.PumpUntilIdle();
    EXPECT_EQ(topLog.GetMessages(), (std::vector<UINT>{WM_USER, WM_PAINT})) << "one paint, after the posted message";
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(SameRect(painted[0], RECT{10, 5, 40, 20}));
    EXPECT_EQ(GetUpdateRgn(top, region, false), NULLREGION);

    topLog.Clear();
    InvalidateRect(top, nullptr, true);
    ValidateRect(top, nullptr);
    // UpdateWindow paints only a window that has an update region, so after the validation it has
    // nothing to send.
    UpdateWindow(top);
    driver.PumpUntilIdle();
    EXPECT_TRUE(topLog.GetMessages().empty()) << "validated before it was painted";

    // The check follows without a pump, so the paint must have run inside this call.
    RedrawWindow(top, &first, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(topLog.GetMessages(), (std::vector<UINT>{WM_PAINT})) << "painted at once";
    DeleteObject(region);
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, HiddenChildrenAndProceduresThatDoNotValidateStopThePump)
{
    CWindowLog lazyLog;
    // Answers WM_PAINT without BeginPaint, so the update region is never emptied and the window
    // stays due for painting. For other messages it returns false, and DefWindowProc handles them.
    lazyLog.handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        answer = 0;
        return message == WM_PAINT;
    };
    HWND top = windowClass.Create(&lazyLog, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50});
    ASSERT_NE(windowClass.Create(&childLog, top, WS_CHILD, RECT{0, 0, 10, 10}), nullptr);
    // The flag reaches for the child too, but the child was created without WS_VISIBLE and must
    // get no paint.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_FALSE(driver.PumpUntilIdle(3)) << "the window is painted again each round";
    EXPECT_EQ(ProcessPendingMessages(), 1) << "but once per round";
    EXPECT_EQ(CountOf(childLog.GetMessages(), WM_PAINT), 0) << "hidden windows are not painted";
    ValidateRect(top, nullptr);
    DestroyWindow(top);
}

TEST_F(WindowManagerTest, OwnedWindowsArePaintedToo)
{
    HWND owner = windowClass.Create(&topLog, nullptr, WS_VISIBLE, RECT{0, 0, 100, 80});
    // As a popup it is a top-level window with an owner, so a walk through the owner's children
    // would not come to it.
    HWND owned = windowClass.Create(&childLog, owner, WS_POPUP | WS_VISIBLE, RECT{20, 20, 60, 60});
    driver.PumpUntilIdle();
    EXPECT_EQ(CountOf(childLog.GetMessages(), WM_PAINT), 1);
    // No handler is set on this log, so the default handling of WM_PAINT must have emptied the
    // region.
    EXPECT_FALSE(GetUpdateRect(owned, nullptr, false));
    DestroyWindow(owner);
}

// The class's brush fills what is to be painted, but the children of a window that clips them.
TEST_F(WindowManagerTest, TheClassBackgroundErasesAroundClippedChildren)
{
    // Registered by hand, because CTestWindowClass has no way to give its class a background
    // brush.
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.lpfnWndProc = LoggingProcedure;
    record.hInstance = TestInstance();
    record.lpszClassName = "WindowManagerTestFilledClass";
    record.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(RegisterClassEx(&record), 0);
    HWND top = CreateWindowEx(0, record.lpszClassName, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 80,
                              nullptr, nullptr, TestInstance(), &topLog);
    HWND child = windowClass.Create(&childLog, top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30});
    driver.PumpUntilIdle();
    // The top byte of a pixel is its alpha, so a filled pixel is opaque and one that nothing was
    // drawn to is 0.
    const std::uint32_t face = 0xFF000000u | GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(driver.GetWindowPixel(top, 50, 50), face);
    EXPECT_EQ(driver.GetWindowPixel(top, 15, 15), 0u) << "a child that does not paint shows nothing";

    // Draws red straight into the child, outside any paint. The whole parent is then invalidated
    // and erased, and WS_CLIPCHILDREN must keep the child's rectangle out of that.
    HDC dc = GetDC(child);
    cairo_surface_t* surface = CreateSurfaceForDC(dc);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 1, 0, 0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    ReleaseDC(child, dc);
    InvalidateRect(top, nullptr, true);
    driver.PumpUntilIdle();
    EXPECT_EQ(driver.GetWindowPixel(top, 15, 15), 0xFFFF0000u) << "the child's pixels stay";
    // The child covers 10 to 30 both ways, so (15, 15) lies in it and (5, 5) on the parent's own
    // background.
    EXPECT_EQ(driver.GetWindowPixel(top, 5, 5), face);
    DestroyWindow(top);
    // Not done by a destructor here, and it comes after the last window of the class is gone.
    UnregisterClass(record.lpszClassName, TestInstance());
}

} // namespace

} // namespace PlatformTests
