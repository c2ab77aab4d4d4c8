/*
 * Drags over a zoom pad and checks what that writes to the parameters for x, the zooms and the
 * offsets. Moving shows an outline and carries x along; the release turns the selection into a new
 * view and writes each zoom and offset in a gesture of its own. A selection w pixels wide gives
 * the view's zoom times 101 / w, and its centre c, as a fraction of the whole range, gives the
 * offset (zoom * c - 0.5) / (zoom - 1).
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelector.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/GUIEventFakes.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Widgets/ParamLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Platform::Headless::CHeadlessDriver;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;

namespace {

// A 101 x 101 zoom pad over an unzoomed view, its zooms from 1 to 1000 and its offsets from 0
// to 1, over a black background at the corner of a window whose client area starts at (100, 100).
class ZoomPad : public ::testing::Test {
protected:
    ZoomPad()
    {
        // An edge of 101 pixels puts pixel p at p / 100, which keeps the expected values short.
        pad.SetSize(C2DSize(101, 101));
        pad.GetXControl().SetPositionsCount(-1);
        pad.GetYControl().SetPositionsCount(-1);
        background.SetSize(C2DSize(300, 200));
        window.Add(pad);
    }

    // Drags in the pad's coordinates.
    void Drag(C2DPoint from, C2DPoint to)
    {
        window.MoveTo(100 + from.x, 100 + from.y);
        window.Button(true);
        window.MoveTo(100 + to.x, 100 + to.y);
        window.Button(false);
    }
    std::string ZoomLogs()
    {
        // Take() empties a log, so a call can also serve to discard earlier entries.
        return xZoomLog.Take() + " | " + yZoomLog.Take() + " | " + xOffsetLog.Take() + " | " + yOffsetLog.Take();
    }
    bool White(int x, int y)
    {
        // A repaint may still be pending, and the pixel would show the picture before it.
        window.driver.PumpUntilIdle();
        return (window.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    }

    CTypedParam x{2, 0.0, 1.0, 0.0};
    CTypedParam y{2, 0.0, 1.0, 0.0};
    CTypedParam xZoom{2, 1.0, 1000.0, 1.0};
    CTypedParam yZoom{2, 1.0, 1000.0, 1.0};
    CTypedParam xOffset{2, 0.0, 1.0, 0.0};
    CTypedParam yOffset{2, 0.0, 1.0, 0.0};
    // Each zoom is followed by its offset here, while ZoomLogs() lists both zooms and then both
    // offsets.
    CGUIXYZoomSelector pad{&x, &y, &xZoom, &xOffset, &yZoom, &yOffset};
    CParamLog xLog{x};
    CParamLog xZoomLog{xZoom};
    CParamLog yZoomLog{yZoom};
    CParamLog xOffsetLog{xOffset};
    CParamLog yOffsetLog{yOffset};
    Zorvik::Graphics::CColorDrawer backgroundGraphics{Zorvik::Graphics::CRGBColor(0, 0, 0), false};
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget background{&backgroundGraphics, false};
    CLightWidgetInWindow window{background};
};

} // namespace

TEST_F(ZoomPad, ASelectionIsZoomedToFillTheViewInOneGestureWhileXFollowsThePointer)
{
    Drag({25, 25}, {74, 74});
    // Pixels 25 to 74 are 50 wide, so the zoom is 101 / 50 = 2.02; the centre is (25 + 25) / 100 =
    // 0.5, and (2.02 * 0.5 - 0.5) / 1.02 = 0.5.
    EXPECT_EQ(ZoomLogs(), "begin 2.02 end | begin 2.02 end | begin 0.5 end | begin 0.5 end");
    EXPECT_EQ(xLog.Take(), "0.25 0.74");
}

TEST_F(ZoomPad, AReverseDragSelectsTwoPixelsLess)
{
    Drag({74, 74}, {25, 25});
    EXPECT_EQ(pad.GetSelectorGraphics().GetSelectionRect(), C2DRectangle(25, 25, 0, 0)) << "gone at the release";
    // Pixels 26 to 73 are left, 48 of them, with the same centre of 0.5.
    EXPECT_EQ(xZoom.GetValue(), 101.0 / 48);
    EXPECT_EQ(yZoom.GetValue(), 101.0 / 48);
    EXPECT_DOUBLE_EQ(xOffset.GetValue(), 0.5);
}

TEST_F(ZoomPad, AZoomLimitedByItsParameterGetsTheOffsetOfTheZoomItHolds)
{
    xZoom.GetWritableInfo().SetMax(2.0);
    // Ten pixels ask for a zoom of 10.1, which the maximum cuts to 2. The offset for 2 is 0.4;
    // worked out with 10.1 it would be about 0.44 and the view would miss the selection's centre.
    Drag({40, 25}, {49, 74});
    EXPECT_EQ(xZoom.GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(xOffset.GetValue(), (2.0 * 0.45 - 0.5) / 1.0);
}

TEST_F(ZoomPad, ADragPastTheDataInAViewScrolledToItsStartStopsAtTheFirstDataPixel)
{
    // This sets the view's zoom in the control, not the xZoom parameter; the new zoom is a
    // multiple of it.
    pad.GetXControl().SetZoom(2.0);
    pad.GetXControl().SetOffset(0.0);
    Drag({60, 20}, {-30, 69});
    // Clamped to column 0: the selection runs from 1 to 59, 59 pixels wide, centred on the
    // view's 0.305, which is 0.1525 of the whole range; the new zoom is 2 * 101 / 59.
    const double zoom = 2.0 * 101 / 59;
    EXPECT_DOUBLE_EQ(xZoom.GetValue(), zoom);
    EXPECT_DOUBLE_EQ(xOffset.GetValue(), (zoom * 0.1525 - 0.5) / (zoom - 1.0));
}

TEST_F(ZoomPad, TheOutlineShowsDuringTheDragOnly)
{
    // Not Drag(), whose release would take the outline away before it is looked at. The window's
    // (120, 130) is the pad's (20, 30).
    window.MoveTo(120, 130);
    window.Button(true);
    window.MoveTo(160, 170);
    EXPECT_TRUE(White(20, 30));
    EXPECT_TRUE(White(60, 70));
    EXPECT_TRUE(White(40, 30));
    EXPECT_FALSE(White(40, 50)) << "inside the outline";
    EXPECT_FALSE(White(61, 70));
    window.Button(false);
    EXPECT_FALSE(White(20, 30));
    EXPECT_FALSE(White(60, 70));
}

TEST_F(ZoomPad, ResetsTakeTheFourInOneGesture)
{
    struct Case {
        const char* what;
        int resetModifier;
        int key; // held at the press, 0 for none
        CHeadlessDriver::EButton button;
        bool resets;
    };
    const Case cases[] = {
        {"Alt", 0, Platform::VK_MENU, CHeadlessDriver::kLeft, true},
        {"Ctrl without the Ctrl setting", 0, Platform::VK_CONTROL, CHeadlessDriver::kLeft, false},
        {"Ctrl with it", 3, Platform::VK_CONTROL, CHeadlessDriver::kLeft, true},
        {"the right button", 0, 0, CHeadlessDriver::kRight, true},
    };
    for (const Case& c : cases) {
        for (CTypedParam* param : {&xZoom, &yZoom})
            param->SetValue(4.0);
        for (CTypedParam* param : {&xOffset, &yOffset})
            param->SetValue(0.25);
        ZoomLogs();
        pad.GetMouseControl().SetResetModifierKey(c.resetModifier);
        if (c.key != 0)
            window.driver.PressKey(c.key);
        window.Click(150, 150, c.button);
        if (c.key != 0)
            window.driver.ReleaseKey(c.key);
        window.driver.PumpUntilIdle();
        // Without a reset no offset is written, as a zoom of 1 leaves zoom - 1 = 0 to divide by;
        // the offsets keep their 0.25.
        EXPECT_EQ(ZoomLogs(), c.resets ? "begin 1 end | begin 1 end | begin 0 end | begin 0 end"
                                       : "begin 1 end | begin 1 end | begin end | begin end")
            << c.what << " (a click selects one pixel, which keeps the view's zoom of 1)";
    }
}

TEST_F(ZoomPad, AReleaseOnAPadTooSmallToZoomStillEndsTheGesture)
{
    pad.GetMouseHandler()->OnLeftButtonDown(CFakeMouseEvent({}, C2DPoint(0, 0)));
    // A width of one pixel leaves no distance between first and last pixel to scale by. Nothing is
    // written, not even for y, which is still 101 high, yet the four gestures end.
    pad.SetSize(C2DSize(1, 101));
    pad.GetMouseHandler()->OnLeftButtonUp(CFakeMouseEvent({}, C2DPoint(0, 50)));
    EXPECT_EQ(ZoomLogs(), "begin end | begin end | begin end | begin end");
}
