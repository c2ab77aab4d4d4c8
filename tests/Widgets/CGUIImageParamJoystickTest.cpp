/*
 * Checks a joystick whose thumb shows two parameters at once and can be dragged. Values set on the
 * parameters must move the thumb, and a drag must write both values as one gesture each. A margin
 * is the distance from the border to the outermost place of the thumb's centre, so 100 pixels with
 * margins of 10 leave a travel of 80. A scratch pad behind the joystick shows whether a press that
 * misses the thumb passes through. Pointer positions are screen coordinates, while pixels and
 * thumb positions count from the corner of the window.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Zorvik/DataModel/GUIWidgets/CParamScratchPad.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Widgets/ParamLog.h"
#include "Widgets/SolidImages.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

namespace {

// A 100 x 100 joystick with margins 10 and a red 20 x 20 thumb over two continuous parameters,
// in front of a scratch pad of the same size and a black background, at the corner of a window whose client area
// starts at (100, 100).
class Joystick : public ::testing::Test {
protected:
    Joystick()
    {
        // The same thumb serves for all states, so pushing or hovering does not alter the pixels
        // that ThumbCornerAt looks for.
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
            joystick.GetJoystickGraphics().SetStateImage(state, *thumb);
        joystick.GetJoystickGraphics().SetHMargin(10);
        joystick.GetJoystickGraphics().SetVMargin(10);
        joystick.SetSize(C2DSize(100, 100));
        joystick.GetXControl().SetPositionsCount(-1);
        joystick.GetYControl().SetPositionsCount(-1);
        below.SetSize(C2DSize(100, 100));
        below.GetXControl().SetPositionsCount(-1);
        background.SetSize(C2DSize(300, 200));
        // The pad is added first and so lies behind the joystick, which would otherwise never get
        // a press.
        window.Add(below);
        window.Add(joystick);
        window.driver.PumpUntilIdle();
        xLog.Take();
        yLog.Take();
    }

    // Whether the thumb's red shows at a point of the window and not at the point just above
    // and left of it.
    bool ThumbCornerAt(int x, int y)
    {
        // Pending paints are carried out first, or the pixels could still show the thumb in its
        // old place.
        window.driver.PumpUntilIdle();
        // The top byte is masked off, so only the colour is compared.
        const auto red = [this](int px, int py) { return (window.Pixel(px, py) & 0xFFFFFF) == 0xFF0000; };
        return red(x, y) && !red(x - 1, y) && !red(x, y - 1);
    }

    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> thumb = MakeSolidImage({20, 20}, Solid::kRed);
    CTypedParam x{2, 0.0, 1.0, 0.5};
    CTypedParam y{2, 0.0, 1.0, 0.5};
    CTypedParam belowX{2, 0.0, 1.0, 0.5};
    CGUIImageParamJoystick joystick{&x, &y};
    // Only its x parameter is connected, and that is enough to show that a press arrived.
    CParamScratchPad below{&belowX, nullptr, nullptr};
    CParamLog xLog{x};
    CParamLog yLog{y};
    CParamLog belowLog{belowX};
    Zorvik::Graphics::CColorDrawer backgroundGraphics{Zorvik::Graphics::CRGBColor(0, 0, 0), false};
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget background{&backgroundGraphics, false};
    CLightWidgetInWindow window{background};
};

} // namespace

TEST_F(Joystick, ThePositionsPlaceTheThumbsCentreInsideTheMargins)
{
    struct Case {
        double x, y;
        C2DPoint corner;
    };
    // The corner is margin + share x 80 - 10, half the thumb being 10. For x = 0.25 that is 10 +
    // 20 - 10 = 20. The y axis points up, so y = 0.75 leaves a share of 0.25 from the top and
    // gives 20 too.
    const Case cases[] = {{0.5, 0.5, {40, 40}}, {1.0, 1.0, {80, 0}}, {0.0, 0.0, {0, 80}}, {0.25, 0.75, {20, 20}}};
    for (const Case& c : cases) {
        x.SetValue(c.x);
        y.SetValue(c.y);
        EXPECT_EQ(joystick.GetJoystickGraphics().GetThumbPosition().x, c.corner.x) << c.x;
        EXPECT_EQ(joystick.GetJoystickGraphics().GetThumbPosition().y, c.corner.y) << c.y;
        EXPECT_TRUE(ThumbCornerAt(c.corner.x, c.corner.y)) << c.x << ", " << c.y;
    }
}

TEST_F(Joystick, TheThumbFollowsThePointerPixelForPixelInOneGesture)
{
    window.MoveTo(150, 150);
    window.Button(true);
    // 20 pixels to the right are 20 / 80 = 0.25 more for x, and 10 pixels up are 10 / 80 = 0.125
    // more for y.
    window.MoveTo(170, 140);
    window.Button(false);
    EXPECT_EQ(xLog.Take(), "begin 0.75 end");
    EXPECT_EQ(yLog.Take(), "begin 0.625 end");
    EXPECT_TRUE(ThumbCornerAt(60, 30));
    EXPECT_EQ(belowLog.Take(), "");
}

TEST_F(Joystick, APressBesideTheThumbReachesTheWidgetBelow)
{
    // The point is (20, 80) inside the joystick, but the thumb covers only 40 to 59 both ways, so
    // the picture and not the widget's rectangle decides who gets the press.
    window.MoveTo(120, 180);
    window.Button(true);
    window.MoveTo(130, 180);
    window.Button(false);
    EXPECT_EQ(xLog.Take(), "");
    EXPECT_EQ(belowLog.Take(), "begin 0.75 end");
}

TEST_F(Joystick, AMarginChangeReplacesTheThumbAndTheRangesAtOnce)
{
    x.SetValue(1.0);
    EXPECT_TRUE(ThumbCornerAt(80, 40));
    // The travel shrinks to 100 - 60 = 40, so at x = 1 the corner moves to 30 + 40 - 10 = 60 with
    // the value unchanged. No value is set again, so the new margin alone has to move the thumb.
    joystick.GetJoystickGraphics().SetHMargin(30);
    EXPECT_TRUE(ThumbCornerAt(60, 40));
    xLog.Take();
    window.MoveTo(170, 150);
    window.Button(true);
    window.MoveTo(150, 150);
    window.Button(false);
    EXPECT_EQ(xLog.Take(), "begin 0.5 end") << "20 pixels are half the travel of 40";
    EXPECT_TRUE(ThumbCornerAt(40, 40));
}

TEST_F(Joystick, SmallerThanItsMarginsTheTravelRunsTheOtherWay)
{
    // Two margins of 60 in a width of 100 make the travel -20, so higher values lie further left.
    joystick.GetJoystickGraphics().SetHMargin(60);
    x.SetValue(1.0);
    // The share is -20 + 0.5 = -19.5, cut to -19, which puts the corner at 31. Rounding down would
    // have given -20 and 30.
    EXPECT_EQ(joystick.GetJoystickGraphics().GetThumbPosition().x, -19 + 60 - 10) << "the share is truncated toward zero";
    x.SetValue(0.0);
    EXPECT_EQ(joystick.GetJoystickGraphics().GetThumbPosition().x, 0 + 60 - 10);
    xLog.Take();
    // At x = 0 the centre of the thumb is at 60, so this press hits it. Moving by -10 over a
    // travel of -20 gives +0.5.
    window.MoveTo(160, 150);
    window.Button(true);
    window.MoveTo(150, 150);
    window.Button(false);
    EXPECT_EQ(xLog.Take(), "begin 0.5 end") << "dragging left moves x up over a travel of -20";
}
