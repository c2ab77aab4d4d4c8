/*
 * Drives an image knob through real window messages and checks both what it shows and what it does
 * to its parameter. The fixture paints frame and widget state into one grey level, so a single
 * pixel at the centre tells both. Mouse, wheel and key input goes through the headless driver and
 * is pumped until idle before anything is checked. The parameter log then gives the values in
 * order, with "begin" and "end" around those that belong to a gesture. Taking the log empties it,
 * so tests take it once after their preparation to drop those entries.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/TestWidget.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/ParamLog.h"
#include "Widgets/StepKeyHolds.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Platform::Headless::CHeadlessDriver;

namespace {

// A knob as the root of a light-widget adapter in a window whose client area starts at
// (100, 100) on the screen: 48 x 48 frames, 32 of them, frame k of the image of state s
// drawn in grey 8k + s. The pointer and the keys come from the headless driver.
class ImageKnobInWindow : public ::testing::Test {
protected:
    ImageKnobInWindow()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 300, 200, nullptr, nullptr, nullptr, &host);
        for (int state = 0; state < PushableWidget::kStateCount; ++state) {
            // Steps of 8 leave room for eight states below the next frame, and the last frame
            // still fits a byte: 8 * 31 + 7 = 255.
            strips[state] = MakeFilmStrip({48, 48}, 32, true, 8, state);
            knob.GetKnobGraphics().SetStateImage(state, *strips[state]);
        }
        knob.GetKnobGraphics().SetImagesCount(32);
        knob.GetKnobGraphics().UpdateSize();
        // The count of -1 makes the knob continuous, so a drag is not held to the 32 frames.
        knob.GetControl().SetPositionsCount(-1);
        adapter.CreateInWidget(host);
        driver.PumpUntilIdle();
        log.Take();
    }
    ~ImageKnobInWindow() override
    {
        // The window goes before its class, because a class cannot be unregistered while a window
        // of it exists. The members are still alive here, so the host and the adapter can handle
        // the messages of the destruction.
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // The grey level shown at the knob's centre: 8 * frame + state.
    int Shown()
    {
        driver.PumpUntilIdle();
        // The strips are grey, so the lowest byte of the pixel is the whole level.
        return static_cast<int>(driver.GetWindowPixel(adapter.GetSystemObject(), 24, 24) & 0xFF);
    }
    void MoveTo(int x, int y)
    {
        driver.MoveMouse(x, y);
        driver.PumpUntilIdle();
    }
    void Button(bool press, CHeadlessDriver::EButton button = CHeadlessDriver::kLeft)
    {
        if (press)
            driver.PressButton(button);
        else
            driver.ReleaseButton(button);
        driver.PumpUntilIdle();
    }
    void Key(int virtualKey, bool press)
    {
        if (press)
            driver.PressKey(virtualKey);
        else
            driver.ReleaseKey(virtualKey);
        driver.PumpUntilIdle();
    }

    // Declared first, the driver exists before any window and outlives the other members.
    CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    CTypedParam param{2, 0.0, 1.0, 0.0};
    CGUIImageParamKnob knob{&param};
    Zorvik::GUI::CLightWidgetAdapter adapter{&knob, false};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> strips[PushableWidget::kStateCount];
    CParamLog log{param};
};

} // namespace

TEST_F(ImageKnobInWindow, TheHostsValuesPickTheFrameWithoutAGesture)
{
    EXPECT_EQ(Shown(), 8 * 0 + PushableWidget::kNormal);
    param.SetValue(0.5);
    // Of the frames 0 to 31, the value 0.5 picks 16 and the value 1 picks the last one, 31.
    EXPECT_EQ(Shown(), 8 * 16 + PushableWidget::kNormal);
    param.SetValue(1.0);
    EXPECT_EQ(Shown(), 8 * 31 + PushableWidget::kNormal);
    EXPECT_EQ(log.Take(), "0.5 1");
}

TEST_F(ImageKnobInWindow, ADragUpCoversTheRangeInSixtyPixelsShowingThePushedImageUntilRelease)
{
    MoveTo(120, 130);
    EXPECT_EQ(Shown(), PushableWidget::kHover);
    Button(true);
    EXPECT_EQ(Shown(), PushableWidget::kPushed);
    // Each move goes up 30 of the 60 pixels and adds 0.5. The sideways part of the second move
    // does not count.
    MoveTo(120, 100);
    MoveTo(400, 70); // outside the knob, still held
    EXPECT_EQ(Shown(), 8 * 31 + PushableWidget::kPushed);
    Button(false);
    // The gesture begins with the first move and not with the press: a click without a move logs
    // nothing, as the reset cases show.
    EXPECT_EQ(log.Take(), "begin 0.5 1 end");
    EXPECT_EQ(Shown(), 8 * 31 + PushableWidget::kFocus) << "released away from the knob, which kept the focus";
}

TEST_F(ImageKnobInWindow, ShiftDuringTheDragSlowsItWithoutAJump)
{
    MoveTo(120, 130);
    Button(true);
    MoveTo(120, 100);
    Key(Platform::VK_SHIFT, true);
    MoveTo(120, 101);
    MoveTo(120, 70);
    Key(Platform::VK_SHIFT, false);
    Button(false);
    // Shift makes a pixel worth 1/600 instead of 1/60. One pixel down gives 0.5 - 1/600 =
    // 0.498333, then 31 pixels up add 31/600 and give 0.55. Pressing or releasing Shift logs no
    // value of its own.
    EXPECT_EQ(log.Take(), "begin 0.5 0.498333 0.55 end");
}

TEST_F(ImageKnobInWindow, ResetGesturesOfTheModifiersAndTheRightButton)
{
    struct Case {
        const char* what;
        int resetModifier;
        int key; // held at the press, 0 for none
        CHeadlessDriver::EButton button;
        const char* expected;
    };
    const Case cases[] = {
        {"Alt", 0, Platform::VK_MENU, CHeadlessDriver::kLeft, "begin 0 end"},
        {"Ctrl without the Ctrl setting", 0, Platform::VK_CONTROL, CHeadlessDriver::kLeft, ""}, // a plain click
        {"Ctrl with it", 3, Platform::VK_CONTROL, CHeadlessDriver::kLeft, "begin 0 end"},
        {"the right button", 0, 0, CHeadlessDriver::kRight, "begin 0 end"},
    };
    for (const Case& c : cases) {
        // The knob is shared by the cases, so each one sets the modifier again, even to 0.
        knob.GetMouseControl().SetResetModifierKey(c.resetModifier);
        // A value away from 0 makes the reset visible in the log.
        param.SetValue(0.7);
        MoveTo(120, 130);
        log.Take();
        if (c.key != 0)
            Key(c.key, true);
        Button(true, c.button);
        Button(false, c.button);
        if (c.key != 0)
            Key(c.key, false);
        EXPECT_EQ(log.Take(), c.expected) << c.what;
        EXPECT_FALSE(knob.GetPushableState().IsPushed()) << c.what;
        driver.AdvanceClock(1000); // no double click with the next case's press
    }
}

TEST_F(ImageKnobInWindow, AWheelNotchOverTheKnobMovesOnePosition)
{
    // Eleven images make ten steps, so a notch is worth 0.1 although the fixture left the knob
    // continuous. With Shift it is a tenth of that, from 0.1 to 0.11.
    knob.GetKnobGraphics().SetImagesCount(11);
    MoveTo(120, 130);
    Button(true); // the wheel goes to the window with the focus
    Button(false);
    log.Take();
    driver.TurnWheel(1);
    driver.PumpUntilIdle();
    EXPECT_EQ(log.Take(), "begin 0.1 end");
    Key(Platform::VK_SHIFT, true);
    driver.TurnWheel(1);
    driver.PumpUntilIdle();
    Key(Platform::VK_SHIFT, false);
    EXPECT_EQ(log.Take(), "begin 0.11 end");
}

TEST_F(ImageKnobInWindow, DisablingShowsTheDisabledImageAtTheSameFrame)
{
    param.SetValue(1.0);
    knob.Enable(false);
    EXPECT_EQ(Shown(), 8 * 31 + PushableWidget::kDisabled);
}

// A character's key is released without the character: the release still ends the gesture its
// character began, whatever else is held, and the focus going ends it too.
TEST_F(ImageKnobInWindow, AStepKeysReleaseEndsItsGesture)
{
    knob.GetControl().SetPositionsCount(11);
    // The click gives the knob the keyboard focus, without which the keys would not reach it.
    MoveTo(120, 130);
    Button(true);
    Button(false);
    for (const CStepKeyHold& hold : StepKeyHolds()) {
        // Each hold starts again from 0.5, so its expected text does not depend on the hold
        // before.
        param.SetValue(0.5);
        log.Take();
        for (const auto& [key, press] : hold.keys)
            Key(key, press);
        EXPECT_EQ(log.Take(), hold.expected) << hold.what;
    }

    param.SetValue(0.5);
    log.Take();
    Key(Platform::VK_OEM_MINUS, true);
    Platform::SetFocus(top);
    driver.PumpUntilIdle();
    EXPECT_EQ(log.Take(), "begin 0.4 end") << "the focus went with the key held";
    // The gesture has already ended with the focus, so the late release must not log a second
    // "end".
    Key(Platform::VK_OEM_MINUS, false);
    EXPECT_EQ(log.Take(), "");
}
