/*
 * Checks how clicks and keys on an image button step a parameter. A parameter log turns each
 * gesture into text, so begin 0.75 end means that a gesture opened, set 0.75 once and closed. Take
 * returns the log and empties it, so tests call it after their setup to drop what the setup
 * caused. The picture is checked through the grey of one pixel, which gives both the frame for the
 * value and the state of the button.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamButton.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/ParamLog.h"
#include "Widgets/WidgetInWindow.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using EButton = CWidgetInWindow::EButton;

namespace {

// A button over a real parameter from 0 to 1 (default 0) at 0.5, with five 40 x 40 frames per
// state: frame k of the image of state s is grey 8k + s.
class ImageParamButton : public ::testing::Test {
protected:
    ImageParamButton()
    {
        for (int state = 0; state < PushableWidget::kStateCount; ++state) {
            // States stay below 8 and frames lie 8 greys apart, so no two pairs share a grey:
            // frame 2 in state 1 is 17, and frame 3 in state 1 is 25.
            strips[state] = MakeFilmStrip({40, 40}, 5, true, 8, state);
            button.GetKnobGraphics().SetStateImage(state, *strips[state]);
        }
        button.GetKnobGraphics().SetImagesCount(5);
        button.GetKnobGraphics().UpdateSize();
        window.driver.PumpUntilIdle();
        log.Take();
    }

    // Pressed over the button, moved out, perhaps back in, released.
    void PressLeaveAndRelease(bool reenter)
    {
        // The second argument of the tests' scenario decides only whether the pointer returns
        // before the release; the press itself is the same both times.
        window.MoveTo(10, 10);
        window.Button(true);
        window.MoveTo(200, 150);
        if (reenter)
            window.MoveTo(12, 12);
        window.Button(false);
    }

    // Declared first because the button and the log refer to it, and so destroyed after both.
    CTypedParam param{2, 0.0, 1.0, 0.5};
    CGUIImageParamButton button{&param};
    CWidgetInWindow window{button};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> strips[PushableWidget::kStateCount];
    CParamLog log{param};
};

} // namespace

TEST_F(ImageParamButton, AClickStepsToTheNextPositionAndLoopsUnlessLoopIsOff)
{
    struct Case {
        const char* what;
        int positions;
        double start;
        bool loop;
        const char* expected;
    };
    // Five positions lie 0.25 apart. The value 0.3 counts as the nearest one, 0.25, and the click
    // goes on to 0.5, not to 0.55. Where there is no next position the gesture still opens and
    // closes, but sets no value.
    const Case cases[] = {
        {"the middle of five", 5, 0.5, true, "begin 0.75 end"},
        {"the last, looping", 5, 1.0, true, "begin 0 end"},
        {"the last, not looping", 5, 1.0, false, "begin end"},
        {"near a position", 5, 0.3, true, "begin 0.5 end"},
        {"continuous: one gesture, no change", -1, 0.3, true, "begin end"},
        {"a single position", 1, 0.0, true, "begin end"},
    };
    for (const Case& c : cases) {
        button.GetControl().SetPositionsCount(c.positions);
        button.SetLoop(c.loop);
        param.SetValue(c.start);
        // Drops the entry caused by setting the start value.
        log.Take();
        window.Click(10, 10);
        EXPECT_EQ(log.Take(), c.expected) << c.what;
        EXPECT_FALSE(button.GetPushableState().IsPushed()) << c.what;
    }
}

TEST_F(ImageParamButton, ThePushedImageShowsTheFrameOfThePositionWhileHeld)
{
    EXPECT_EQ(window.Shown(20, 20), 8 * 2 + PushableWidget::kNormal);
    window.MoveTo(10, 10);
    window.Button(true);
    // The frame is still that of 0.5 while the button is down, because the step comes with the
    // release. Frame 3 shows only after that, in the hover state since the pointer has not moved
    // away.
    EXPECT_EQ(window.Shown(20, 20), 8 * 2 + PushableWidget::kPushed);
    window.Button(false);
    EXPECT_EQ(window.Shown(20, 20), 8 * 3 + PushableWidget::kHover);
}

TEST_F(ImageParamButton, LeavingWhilePushedEndsTheGestureAndComingBackBeginsItAgain)
{
    PressLeaveAndRelease(false);
    EXPECT_EQ(log.Take(), "begin end") << "released outside: no step";
    // A second later the next press no longer counts as part of a double click.
    window.driver.AdvanceClock(1000);
    PressLeaveAndRelease(true);
    // Leaving closes the first gesture without a value. Coming back opens a second one, and the
    // release inside it makes the step from 0.5 to 0.75.
    EXPECT_EQ(log.Take(), "begin end begin 0.75 end");
}

TEST_F(ImageParamButton, ShiftStepsByOneFinePosition)
{
    param.SetValue(0.0);
    log.Take();
    // Shift is held down around the whole click, so both the press and the release see it. The 40
    // fine steps make one step 1 / 40 = 0.025.
    window.Key(Platform::VK_SHIFT, true);
    window.Click(10, 10);
    window.Key(Platform::VK_SHIFT, false);
    EXPECT_EQ(log.Take(), "begin 0.025 end") << "(5 - 1) x 10 fine steps";
}

TEST_F(ImageParamButton, AHeldKeyStepsOnceOnRelease)
{
    window.Focus(button);
    for (int repeat = 0; repeat < 3; ++repeat)
        window.Key(Platform::VK_RETURN, true);
    // Three presses in a row without a release stand for a key repeating by itself. Only the first
    // may open a gesture, or begin would be logged three times.
    EXPECT_EQ(log.Take(), "begin");
    EXPECT_EQ(window.Shown(20, 20), 8 * 2 + PushableWidget::kPushed);
    window.Key(Platform::VK_RETURN, false);
    EXPECT_EQ(log.Take(), "0.75 end");
    // Page Down works like Return here: it opens the gesture when pressed and steps from 0.75 to 1
    // when released.
    window.Key(Platform::VK_NEXT, true);
    window.Key(Platform::VK_NEXT, false);
    EXPECT_EQ(log.Take(), "begin 1 end");
}

TEST_F(ImageParamButton, ResetGesturesGoToTheDefault)
{
    struct Case {
        const char* what;
        int resetModifier;
        int key; // held at the press, 0 for none
        EButton button;
        const char* expected;
    };
    // The default 0 and the next position 0.75 differ, so the log shows whether a click was a
    // reset or a step. Alt resets even with the modifier setting at 0, while Ctrl does so only
    // with the setting 3.
    const Case cases[] = {
        {"Alt", 0, Platform::VK_MENU, EButton::kLeft, "begin 0 end"},
        {"Ctrl without the Ctrl setting: a step", 0, Platform::VK_CONTROL, EButton::kLeft, "begin 0.75 end"},
        {"Ctrl with it", 3, Platform::VK_CONTROL, EButton::kLeft, "begin 0 end"},
        {"the right button", 0, 0, EButton::kRight, "begin 0 end"},
    };
    for (const Case& c : cases) {
        button.GetUserControl().SetResetModifierKey(c.resetModifier);
        // Each case starts from 0.5, because a reset from 0 would change nothing and could not be
        // told from a gesture without effect.
        param.SetValue(0.5);
        log.Take();
        if (c.key != 0)
            window.Key(c.key, true);
        window.Click(10, 10, c.button);
        if (c.key != 0)
            window.Key(c.key, false);
        EXPECT_EQ(log.Take(), c.expected) << c.what;
        EXPECT_FALSE(button.GetPushableState().IsPushed()) << c.what;
    }
    param.SetValue(0.5);
    log.Take();
    window.TypeKey('D');
    EXPECT_EQ(log.Take(), "begin 0 end") << "the d key";
}
