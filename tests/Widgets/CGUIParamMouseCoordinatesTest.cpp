/*
 * Checks a pad that writes the pointer's position into two parameters, x growing to the right and
 * y growing upwards. One test moves a real pointer over a window in screen coordinates; the others
 * call the mouse handler directly with points local to the pad.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/GUIEventFakes.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Widgets/ParamLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

namespace {

// A 101 x 101 pad at the corner of a window whose client area starts at (100, 100).
class MouseCoordinatesPad : public ::testing::Test {
protected:
    // 101 pixels make 100 steps, so a pixel's index divided by 100 is the expected value.
    MouseCoordinatesPad() { pad.SetSize(C2DSize(101, 101)); }

    CTypedParam x{2, 0.0, 1.0, 0.25};
    CTypedParam y{2, 0.0, 1.0, 0.25};
    CGUIParamMouseCoordinates pad{&x, &y};
    CParamLog xLog{x};
    CParamLog yLog{y};
};

} // namespace

TEST_F(MouseCoordinatesPad, MovesWriteThePointerWithoutAGestureAndLeavingKeepsThem)
{
    CLightWidgetInWindow window(pad);
    window.MoveTo(150, 150);
    EXPECT_EQ(xLog.Take(), "0.5");
    EXPECT_EQ(yLog.Take(), "0.5");
    window.MoveTo(350, 250); // beside the pad
    window.Click(350, 250);
    EXPECT_EQ(xLog.Take(), "");
    EXPECT_EQ(x.GetValue(), 0.5);
    // Local point (25, 75): x is 25 / 100 and y is 1 - 75 / 100, both 0.25.
    window.MoveTo(125, 175);
    window.Button(true);
    window.Button(false);
    EXPECT_EQ(xLog.Take(), "0.25") << "no button begins a gesture";
    EXPECT_EQ(yLog.Take(), "0.25");
}

TEST_F(MouseCoordinatesPad, TheCornerPixelsGiveTheEndsOfBothRanges)
{
    pad.GetMouseHandler()->OnMouseMove(CFakeMouseEvent({}, C2DPoint(0, 100)));
    EXPECT_EQ(xLog.Take(), "0");
    EXPECT_EQ(yLog.Take(), "0");
    pad.GetMouseHandler()->OnMouseMove(CFakeMouseEvent({}, C2DPoint(100, 0)));
    EXPECT_EQ(xLog.Take(), "1");
    EXPECT_EQ(yLog.Take(), "1");
}

TEST_F(MouseCoordinatesPad, PointsOutsideAndAxesOfOnePixelWriteNothing)
{
    // Valid pixels run from 0 to 100, so 101 is the first one past the edge. One coordinate
    // outside is enough to keep both parameters unwritten.
    for (C2DPoint point : {C2DPoint(-1, 5), C2DPoint(5, -1), C2DPoint(101, 5), C2DPoint(5, 101)}) {
        pad.GetMouseHandler()->OnMouseMove(CFakeMouseEvent({}, point));
        EXPECT_EQ(xLog.Take(), "") << point.x << ", " << point.y;
        EXPECT_EQ(yLog.Take(), "");
    }
    // An axis of one pixel has 1 - 1 = 0 steps and so no position to work out; the other axis is
    // still written.
    pad.SetSize(C2DSize(1, 101));
    pad.GetMouseHandler()->OnMouseMove(CFakeMouseEvent({}, C2DPoint(0, 0)));
    EXPECT_EQ(xLog.Take(), "");
    EXPECT_EQ(yLog.Take(), "1");
    pad.SetSize(C2DSize(101, 1));
    pad.GetMouseHandler()->OnMouseMove(CFakeMouseEvent({}, C2DPoint(100, 0)));
    EXPECT_EQ(xLog.Take(), "1");
    EXPECT_EQ(yLog.Take(), "");
}
