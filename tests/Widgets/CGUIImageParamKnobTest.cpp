#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/GUIEventFakes.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/ParamLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using namespace Zorvik::GUI;
using Zorvik::Core::C2DPoint;

namespace {

// A knob over a parameter from 0 to 1 (default 0), driven through the light widget's own
// input targets as its adapter drives it; the log watches the parameter.
struct Knob : ::testing::Test {
    // Continuous, so that drags show their exact arithmetic.
    Knob() { knob.GetControl().SetPositionsCount(-1); }

    CTypedParam param{2, 0.0, 1.0, 0.0};
    CGUIImageParamKnob knob{&param};
    CParamLog log{param};

    IMouseTarget& Mouse() { return *knob.GetMouseTarget(); }
    IKeyboardTarget& Keys() { return *knob.GetKeyboardTarget(); }

    void Press(int y, std::set<EModifierKey> modifiers = {})
    {
        Mouse().OnLeftButtonDown(CFakeMouseEvent(std::move(modifiers), C2DPoint(10, y)));
    }
    void DragTo(int y, std::set<EModifierKey> modifiers = {}, int x = 10)
    {
        Mouse().OnMouseDrag(CFakeMouseEvent(std::move(modifiers), C2DPoint(x, y)));
    }
    void Release(int y) { Mouse().OnLeftButtonUp(CFakeMouseEvent({}, C2DPoint(10, y))); }
    void Key(const CFakeKeyEvent& event)
    {
        Keys().OnKeyDown(event);
        Keys().OnKeyUp(event);
    }
    int State() { return knob.GetPushableState().GetValue(); }
};

} // namespace

TEST_F(Knob, ADragOfSixtyPixelsUpCoversTheWholeRange)
{
    Press(100);
    DragTo(70);
    DragTo(40);
    DragTo(0); // beyond the range: clamped, nothing new
    Release(0);
    EXPECT_EQ(log.Take(), "begin 0.5 1 end");
}

// A press and release with no motion between, or motions only at the press point (a system may
// report one at the release), is no edit: the value stays between the grid's positions and no
// gesture begins; the first motion away from the point begins the drag from there.
TEST_F(Knob, APressWithoutMotionChangesNothingAndBeginsNoGesture)
{
    knob.GetKnobGraphics().SetImagesCount(11);
    param.SetValue(0.34);
    log.Take();
    for (bool pointerReported : {false, true}) {
        Press(100);
        if (pointerReported)
            DragTo(100);
        Release(100);
        EXPECT_EQ(log.Take(), "") << "pointer reported at the release: " << pointerReported;
        EXPECT_EQ(param.GetValue(), 0.34);
        EXPECT_NE(State(), PushableWidget::kPushed);
    }
    Press(100);
    DragTo(100);
    DragTo(94);
    Release(94);
    EXPECT_EQ(log.Take(), "begin 0.4 end") << "a tenth of the travel from the position shown, 0.3";
}

TEST_F(Knob, ShiftInTheMiddleOfADragSlowsItWithoutAJump)
{
    Press(100);
    DragTo(70);
    DragTo(70, {kModifierShift});
    DragTo(40, {kModifierShift});
    DragTo(40); // Shift released: no jump either
    DragTo(34);
    Release(34);
    EXPECT_EQ(log.Take(), "begin 0.5 0.55 0.65 end");
}

TEST_F(Knob, AHorizontalKnobFollowsThePointerRightAndIgnoresVerticalTravel)
{
    knob.SetHorizontal(true);
    knob.SetPixelRange(100);
    Press(50);
    DragTo(0, {}, 10);
    DragTo(0, {}, 35);
    Release(0);
    EXPECT_EQ(log.Take(), "begin 0.25 end");
}

TEST_F(Knob, AZeroPixelRangeWritesNothing)
{
    knob.SetPixelRange(0);
    Press(100);
    DragTo(40);
    Release(40);
    EXPECT_EQ(log.Take(), "begin end");
}

TEST_F(Knob, ThePressResetsWithTheResetModifierAndStartsNoDrag)
{
    struct Case {
        int resetModifier;
        EModifierKey held;
        bool drags;
        const char* expected;
    };
    const Case cases[] = {
        {kModifierAlt, kModifierAlt, false, "begin 0 end"},
        {kModifierAlt, kModifierControl, true, "begin 0.9 end"}, // Ctrl is no reset by default
        {kModifierControl, kModifierControl, false, "begin 0 end"},
        {kModifierControl, kModifierAlt, true, "begin 0.9 end"},
    };
    for (const Case& c : cases) {
        param.SetValue(0.7);
        log.Take();
        knob.GetMouseControl().SetResetModifierKey(c.resetModifier);
        Press(100, {c.held});
        EXPECT_EQ(knob.GetPushableState().IsPushed(), c.drags) << c.resetModifier;
        DragTo(88); // 12 pixels: 0.2 further when dragging
        Release(88);
        EXPECT_EQ(log.Take(), c.expected) << c.resetModifier << " held " << c.held;
    }
}

TEST_F(Knob, ARightClickIsOneResetGesture)
{
    param.SetValue(0.4);
    log.Take();
    Mouse().OnRightButtonDown(CFakeMouseEvent());
    EXPECT_EQ(log.Take(), "begin 0");
    Mouse().OnRightButtonUp(CFakeMouseEvent());
    EXPECT_EQ(log.Take(), "end");
}

TEST_F(Knob, AWheelNotchMovesOnePositionOrATenthOfOneWithShift)
{
    knob.GetKnobGraphics().SetImagesCount(11);
    Mouse().OnMouseWheel(CFakeWheelEvent(1));
    EXPECT_EQ(log.Take(), "begin 0.1 end");
    Mouse().OnMouseWheel(CFakeWheelEvent(1, {kModifierShift}));
    EXPECT_EQ(log.Take(), "begin 0.11 end");
    Mouse().OnMouseWheel(CFakeWheelEvent(-2));
    EXPECT_EQ(log.Take(), "begin 0 end") << "fine mode ended with the notch: 0.11 - 0.2, snapped";
}

TEST_F(Knob, AHostChangeMovesTheFrameAndBeginsNoGesture)
{
    auto strip = MakeFilmStrip({4, 4}, 2);
    knob.GetKnobGraphics().SetStateImage(PushableWidget::kNormal, *strip);
    knob.GetKnobGraphics().UpdateSize();
    EXPECT_EQ(DrawnCorner(knob.GetKnobGraphics()), Grey(0));
    param.SetValue(1.0);
    EXPECT_EQ(DrawnCorner(knob.GetKnobGraphics()), Grey(4));
    EXPECT_EQ(log.Take(), "1");
    EXPECT_FALSE(knob.GetControl().IsCaptured());
}

TEST_F(Knob, PressingShowsThePushedStateUntilReleaseEvenOutside)
{
    EXPECT_EQ(State(), PushableWidget::kNormal);
    Press(100);
    EXPECT_EQ(State(), PushableWidget::kPushed);
    DragTo(-500, {}, -500);
    EXPECT_EQ(State(), PushableWidget::kPushed);
    Release(-500);
    EXPECT_NE(State(), PushableWidget::kPushed);

    knob.Enable(false);
    EXPECT_EQ(State(), PushableWidget::kDisabled);
}
