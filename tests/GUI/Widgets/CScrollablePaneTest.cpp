/*
 * Tests the scrollable pane on the headless Win32 backend: bar ranges, scroll commands, wheel and
 * keys, ownership of the content, and the mouse on the drawn bar. The fixture builds a host
 * window, a pane inside it and a larger content widget. A test hands the content over with
 * SetContent, drives the pane by calls, messages or simulated input, then reads the bar's record
 * or the place of the content's corner. Simulated input takes effect in PumpUntilIdle, so a pump
 * stands between the input and its check.
 */
#include "Zorvik/GUI/Widgets/CScrollablePane.h"

#include "GUI/TestWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/ScrollBars.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;
using Zorvik::GUI::Widgets::CScrollablePane;

namespace {

// A pane of 200 x 100 (client area, without bars) at (10, 10) of a window whose client area
// starts at (100, 100) on the screen, showing a content of 500 x 400.
class ScrollablePaneTest : public ::testing::Test {
protected:
    // The class has to be registered before a window of it is made, and host needs its window
    // before the pane can be created in it. The content starts as a child of top; SetContent later
    // puts it under the pane.
    ScrollablePaneTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 400, 300, nullptr, nullptr, nullptr, &host);
        pane.SetPosition(C2DPoint(10, 10));
        pane.SetSize(C2DSize(200, 100));
        pane.CreateInWidget(host);
        content.Create(top, 0, 0, 500, 400);
    }
    ~ScrollablePaneTest() override
    {
        // The content is declared after the pane and so is destroyed before it; the pane lets go
        // of it here while both still exist. Win32 refuses to unregister a class that still has
        // windows, so top goes before the class.
        pane.SetContent(nullptr, false);
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    Platform::SCROLLINFO Bar(int bar)
    {
        Platform::SCROLLINFO info;
        info.fMask = Platform::SIF_ALL;
        Platform::GetScrollInfo(pane.GetSystemObject(), bar, &info);
        return info;
    }
    // The content's corner in the pane's client area.
    C2DPoint ContentCorner()
    {
        // Scrolling moves the content up and left, so its corner turns negative: 20 pixels down
        // give (0, -20).
        Platform::POINT corner{0, 0};
        Platform::MapWindowPoints(content.GetSystemObject(), pane.GetSystemObject(), &corner, 1);
        return C2DPoint(corner.x, corner.y);
    }
    // The command fills the low word of wParam and leaves the high word zero, so a thumb command
    // carries position 0. An lParam of 0 stands for the window's own bar, not a scroll bar
    // control.
    void Command(Platform::UINT message, Platform::WORD command)
    {
        Platform::SendMessage(pane.GetSystemObject(), message, command, 0);
    }

    // Declared first, so that it exists before the widgets and outlives them.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    CScrollablePane pane;
    CTestWidget content;
};

} // namespace

TEST_F(ScrollablePaneTest, RangesComeFromTheContentAndPagesFromTheClient)
{
    pane.SetContent(&content, false);
    EXPECT_EQ(Platform::GetParent(content.GetSystemObject()), pane.GetSystemObject());
    Platform::SCROLLINFO vertical = Bar(Platform::SB_VERT);
    EXPECT_EQ(vertical.nMax, 400);
    EXPECT_EQ(vertical.nPage, 100u);
    EXPECT_EQ(Bar(Platform::SB_HORZ).nMax, 500);
    EXPECT_EQ(Bar(Platform::SB_HORZ).nPage, 200u);

    // The same content size again leaves the bars as they are.
    Platform::SCROLLINFO marked;
    // 77 is only a marker: had SetContent written the range again, it would read 400.
    marked.fMask = Platform::SIF_RANGE;
    marked.nMax = 77;
    Platform::SetScrollInfo(pane.GetSystemObject(), Platform::SB_VERT, &marked, false);
    pane.SetContent(&content, false);
    EXPECT_EQ(Bar(Platform::SB_VERT).nMax, 77);
    content.SetSize(C2DSize(500, 600));
    EXPECT_EQ(Bar(Platform::SB_VERT).nMax, 600) << "follows the content's size";
}

TEST_F(ScrollablePaneTest, AContentAsLargeAsTheClientStillScrollsOnePixel)
{
    content.SetSize(C2DSize(200, 100));
    pane.SetContent(&content, false);
    // The last position is nMax - nPage + 1, here 100 - 100 + 1 = 1, so a request for 5 stops at
    // 1.
    pane.ScrollVertically(5);
    EXPECT_EQ(Bar(Platform::SB_VERT).nPos, 1);
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -1));
}

TEST_F(ScrollablePaneTest, ScrollCommandsMoveTheContent)
{
    pane.SetContent(&content, false);
    pane.SetVerticalLineStep(20);
    pane.SetHorizontalLineStep(5);
    // The rows run on from each other, so their order matters. Down: 20 for a line, 100 more for a
    // page, then the end at 400 - 100 + 1 = 301. The thumb command carries position 0 and yet
    // moves nothing, and neither do SB_RIGHT and SB_LEFT. Sideways a line is 5 and a page is the
    // client width of 200.
    struct CCase {
        Platform::UINT message;
        Platform::WORD command;
        C2DPoint corner;
    } cases[] = {
        {Platform::WM_VSCROLL, Platform::SB_LINEDOWN, C2DPoint(0, -20)},
        {Platform::WM_VSCROLL, Platform::SB_PAGEDOWN, C2DPoint(0, -120)},
        {Platform::WM_VSCROLL, Platform::SB_BOTTOM, C2DPoint(0, -301)},
        {Platform::WM_VSCROLL, Platform::SB_LINEDOWN, C2DPoint(0, -301)},
        {Platform::WM_VSCROLL, Platform::SB_THUMBPOSITION, C2DPoint(0, -301)},
        {Platform::WM_VSCROLL, Platform::SB_TOP, C2DPoint(0, 0)},
        {Platform::WM_VSCROLL, Platform::SB_LINEUP, C2DPoint(0, 0)},
        {Platform::WM_HSCROLL, Platform::SB_LINERIGHT, C2DPoint(-5, 0)},
        {Platform::WM_HSCROLL, Platform::SB_PAGERIGHT, C2DPoint(-205, 0)},
        {Platform::WM_HSCROLL, Platform::SB_RIGHT, C2DPoint(-205, 0)},
        {Platform::WM_HSCROLL, Platform::SB_LEFT, C2DPoint(-205, 0)},
        {Platform::WM_HSCROLL, Platform::SB_PAGELEFT, C2DPoint(-5, 0)},
    };
    for (const CCase& each : cases) {
        Command(each.message, each.command);
        EXPECT_EQ(ContentCorner(), each.corner) << each.message << " " << each.command;
    }
}

TEST_F(ScrollablePaneTest, TheWheelAndKeysScrollOnlyWithTheVerticalBar)
{
    pane.SetContent(&content, false);
    pane.SetVerticalLineStep(20);
    pane.SetFocus(true);
    // The pane covers (110, 110) to (310, 210) on the screen, so the pointer is over it.
    driver.MoveMouse(150, 150);
    driver.TurnWheel(-1);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, 0)) << "without WS_VSCROLL the wheel goes on";
    EXPECT_NE(std::find(host.handled.begin(), host.handled.end(), Platform::WM_MOUSEWHEEL), host.handled.end());

    pane.ShowVerticalScrollBar(true);
    // Each notch is one line of 20 here; the keys below add a line, a page of 100, and take a line
    // back.
    driver.TurnWheel(-2);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -40)) << "two notches toward the user";
    driver.TypeKey(Platform::VK_DOWN);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -60));
    driver.TypeKey(Platform::VK_NEXT);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -160)) << "one page";
    driver.TypeKey(Platform::VK_UP);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -140));
}

TEST_F(ScrollablePaneTest, AnOwnedContentGoesWithThePane)
{
    auto* owned = new CTestWidget;
    owned->Create(top, 0, 0, 300, 300);
    // The handle is read now because owned must not be touched once the pane that owns it is gone.
    Platform::HWND window = owned->GetSystemObject();
    {
        CScrollablePane local;
        local.CreateInWidget(host);
        local.SetContent(owned, true);
    }
    EXPECT_FALSE(Platform::IsWindow(window));
}

// With its vertical bar the pane's window keeps 200 x 100: the bar lies at x 293 to 310 on the
// screen, its arrows at y 110-127 and 193-210, the thumb 16 pixels of the 66 between them.
TEST_F(ScrollablePaneTest, TheMouseOnTheDrawnBarScrollsTheContent)
{
    pane.SetContent(&content, false);
    pane.SetVerticalLineStep(20);
    pane.ShowVerticalScrollBar(true);
    driver.PumpUntilIdle();
    driver.Click(301, 205);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -20)) << "the down arrow: one line";
    // At position 20 the thumb starts 20 * 50 / 301 = 3 pixels into the track, at y 130, and ends
    // at 146, so 190 is below it and above the arrow at 193.
    driver.Click(301, 190);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -120)) << "the track below the thumb: one page";

    // The thumb now starts 19 pixels into the track; 10 pixels further of the 50 free ones stand for 55 of the 301 positions.
    driver.MoveMouse(301, 154);
    driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
    // The thumb start goes from 19 to 29 pixels, and 29 * 301 / 50 = 174.6 rounds to 175.
    driver.MoveMouse(301, 164);
    driver.PumpUntilIdle();
    EXPECT_EQ(ContentCorner(), C2DPoint(0, -175)) << "the content follows the thumb";
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Bar(Platform::SB_VERT).nPos, 175);
}
