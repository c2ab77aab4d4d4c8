/*
 * Tests a pad that edits three parameters at once: dragging sets x and y, while the wheel, the
 * plus and minus keys and the dialog work on z. Input comes either through the headless driver,
 * where keys and wheel need the pad's window to have the focus, or straight into the keyboard
 * handler through Key. Each parameter has its own log, and Logs joins the three, so one string
 * shows which axes moved and where gestures began and ended.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamScratchPad.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/GUIEventFakes.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Widgets/ParamLog.h"
#include "Widgets/StepKeyHolds.h"

#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Platform::Headless::CHeadlessDriver;
using Zorvik::Core::C2DSize;
using Zorvik::GUI::IKeyEvent;

namespace {

// A 100 x 100 pad over three continuous parameters from 0 to 1 (default 0), x and y at 0.5,
// at the corner of a window whose client area starts at (100, 100).
class ScratchPad : public ::testing::Test {
protected:
    ScratchPad()
    {
        pad.SetSize(C2DSize(100, 100));
        // Continuous controls step by the pixel range instead, 40 by default, so one step is 1 /
        // 40 = 0.025.
        for (auto* control : {&pad.GetXControl(), &pad.GetYControl(), &pad.GetZControl()})
            control->SetPositionsCount(-1);
    }

    // Goes through the window's messages and therefore the focus, unlike Key, which calls the
    // handler itself.
    void Hold(int virtualKey, bool press)
    {
        if (press)
            window.driver.PressKey(virtualKey);
        else
            window.driver.ReleaseKey(virtualKey);
        window.driver.PumpUntilIdle();
    }
    void Key(const CFakeKeyEvent& event)
    {
        pad.GetKeyboardHandler()->OnKeyDown(event);
        pad.GetKeyboardHandler()->OnKeyUp(event);
    }
    // Taking the logs empties them, so tests also call this to discard entries from their setup.
    std::string Logs() { return xLog.Take() + " | " + yLog.Take() + " | " + zLog.Take(); }

    CTypedParam x{2, 0.0, 1.0, 0.5};
    CTypedParam y{2, 0.0, 1.0, 0.5};
    CTypedParam z{2, 0.0, 1.0, 0.0};
    CParamScratchPad pad{&x, &y, &z};
    CParamLog xLog{x};
    CParamLog yLog{y};
    CParamLog zLog{z};
    CLightWidgetInWindow window{pad};
};

} // namespace

TEST_F(ScratchPad, ADragMovesXRightAndYUpInOneGestureWhereverThePointerGoes)
{
    window.MoveTo(150, 150);
    window.Button(true);
    window.MoveTo(160, 140);
    // Values follow the distance from the press, 40 pixels for the full range, and are clamped:
    // 230 to the right gives x = 1. Moving back to column 150 therefore returns x to 0.5.
    window.MoveTo(380, 160); // beside the pad, still held
    window.MoveTo(150, 170);
    window.Button(false);
    EXPECT_EQ(Logs(), "begin 0.75 1 0.5 end | begin 0.75 0.25 0 end | ");
}

TEST_F(ScratchPad, ShiftMidDragSlowsBothAxesToATenthWithoutAJump)
{
    window.MoveTo(150, 150);
    window.Button(true);
    window.MoveTo(154, 146);
    Hold(Platform::VK_SHIFT, true);
    // One pixel is now worth 1 / 400, so 0.6 becomes 0.6025; the next 39 add 0.0975 and reach 0.7.
    // The slower scale counts from where Shift went down, which is why nothing jumps.
    window.MoveTo(155, 145);
    window.MoveTo(194, 106);
    Hold(Platform::VK_SHIFT, false);
    window.Button(false);
    EXPECT_EQ(Logs(), "begin 0.6 0.6025 0.7 end | begin 0.6 0.6025 0.7 end | ");
}

TEST_F(ScratchPad, ResetsOfTheModifiersAndTheRightButtonTakeAllThreeInOneGesture)
{
    struct Case {
        const char* what;
        int resetModifier;
        int key; // held at the press, 0 for none
        CHeadlessDriver::EButton button;
        const char* expected;
    };
    // A plain press opens a gesture on x and y but not on z, so a reset is recognised by z joining
    // in as well as by the zeros.
    const Case cases[] = {
        {"Alt", 0, Platform::VK_MENU, CHeadlessDriver::kLeft, "begin 0 end | begin 0 end | begin 0 end"},
        {"Ctrl without the Ctrl setting", 0, Platform::VK_CONTROL, CHeadlessDriver::kLeft, "begin end | begin end | "},
        {"Ctrl with it", 3, Platform::VK_CONTROL, CHeadlessDriver::kLeft, "begin 0 end | begin 0 end | begin 0 end"},
        {"Alt with the Ctrl setting", 3, Platform::VK_MENU, CHeadlessDriver::kLeft, "begin end | begin end | "},
        {"the right button", 0, 0, CHeadlessDriver::kRight, "begin 0 end | begin 0 end | begin 0 end"},
    };
    for (const Case& c : cases) {
        x.SetValue(0.5);
        y.SetValue(0.5);
        z.SetValue(0.5);
        Logs();
        pad.GetMouseControl().SetResetModifierKey(c.resetModifier);
        if (c.key != 0)
            Hold(c.key, true);
        window.Click(150, 150, c.button);
        if (c.key != 0)
            Hold(c.key, false);
        EXPECT_EQ(Logs(), c.expected) << c.what;
    }
}

TEST_F(ScratchPad, TheWheelStepsZByItsPositionsOrItsPixelRange)
{
    window.Click(150, 150); // the wheel goes to the window with the focus
    Logs();
    window.driver.TurnWheel(1);
    window.driver.PumpUntilIdle();
    EXPECT_EQ(zLog.Take(), "begin 0.025 end");
    pad.GetZControl().SetPositionsCount(5);
    // Five positions make a step of 1 / 4, and the result lands on a position: from 0.025 it is
    // 0.25, not 0.275.
    window.driver.TurnWheel(1);
    window.driver.PumpUntilIdle();
    EXPECT_EQ(zLog.Take(), "begin 0.25 end");
    pad.SetZPixelRange(0);
    pad.GetZControl().SetPositionsCount(-1);
    window.driver.TurnWheel(1);
    window.driver.PumpUntilIdle();
    EXPECT_EQ(zLog.Take(), "begin end") << "no range, no step";
}

TEST_F(ScratchPad, KeysStepTheirAxisByTheRepeatCountInOneGesturePerKey)
{
    struct Case {
        CFakeKeyEvent key;
        const char* expected;
    };
    // Arrows move 0.025 per repeat and Page Up five times that: 3 x 0.125 = 0.375. The loop leaves
    // z alone, so the last case resets it from the 0.05 of the case before.
    const Case cases[] = {
        {CFakeKeyEvent(IKeyEvent::kKeyRight, 3), "begin 0.575 end |  | "},
        {CFakeKeyEvent(IKeyEvent::kKeyLeft), "begin 0.475 end |  | "},
        {CFakeKeyEvent(IKeyEvent::kKeyPageUp, 3), " | begin 0.875 end | "},
        {CFakeKeyEvent(IKeyEvent::kKeyDown, 2), " | begin 0.45 end | "},
        {CFakeKeyEvent('+', 2), " |  | begin 0.05 end"},
        {CFakeKeyEvent('d'), "begin 0 end | begin 0 end | begin 0 end"},
    };
    for (const Case& c : cases) {
        x.SetValue(0.5);
        y.SetValue(0.5);
        Logs();
        Key(c.key);
        EXPECT_EQ(Logs(), c.expected) << c.key.key << c.key.character;
    }
}

// "+" and "-" step z: their keys' releases, which carry no character, end the gesture.
TEST_F(ScratchPad, AStepKeysReleaseEndsItsGesture)
{
    pad.GetZControl().SetPositionsCount(11);
    window.Click(150, 150);
    for (const CStepKeyHold& hold : StepKeyHolds()) {
        z.SetValue(0.5);
        Logs();
        for (const auto& [key, press] : hold.keys)
            Hold(key, press);
        EXPECT_EQ(Logs(), std::string(" |  | ") + hold.expected) << hold.what;
    }

    z.SetValue(0.5);
    Logs();
    Hold(Platform::VK_OEM_MINUS, true);
    // The release will go elsewhere, so losing the focus has to close the gesture; the later
    // release then adds nothing.
    Platform::SetFocus(window.top);
    window.driver.PumpUntilIdle();
    EXPECT_EQ(Logs(), " |  | begin 0.4 end") << "the focus went with the key held";
    Hold(Platform::VK_OEM_MINUS, false);
    EXPECT_EQ(Logs(), " |  | ");
}

TEST_F(ScratchPad, ADoubleClickOpensZsDialogAtThePointerAndTheEditKeyAtTheCentreOnlyWithFineEdit)
{
    z.GetWritableInfo().SetName("Depth");
    window.DoubleClick(130, 140);
    Platform::HWND dialog = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(dialog, window.top);
    EXPECT_EQ(CLightWidgetInWindow::WindowTitle(dialog), "Depth");
    EXPECT_EQ(CLightWidgetInWindow::WindowCorner(dialog).x, 130);
    EXPECT_EQ(CLightWidgetInWindow::WindowCorner(dialog).y, 140);
    window.Key(Platform::VK_ESCAPE);
    Key(CFakeKeyEvent('e'));
    window.driver.PumpUntilIdle();
    dialog = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(dialog, window.top);
    // The key carries no pointer position, so the dialog opens at the pad's centre, 100 + 100 / 2.
    EXPECT_EQ(CLightWidgetInWindow::WindowCorner(dialog).x, 150);
    EXPECT_EQ(CLightWidgetInWindow::WindowCorner(dialog).y, 150);
    window.Key(Platform::VK_ESCAPE);
    EXPECT_EQ(zLog.Take(), "") << "closed at Escape without a value: no gesture";

    pad.EnableFineEdit(false);
    window.DoubleClick(130, 140);
    Key(CFakeKeyEvent('e'));
    window.driver.PumpUntilIdle();
    EXPECT_EQ(CLightWidgetInWindow::FocusWindow(), window.top);
    EXPECT_EQ(zLog.Take(), "");
}

TEST_F(ScratchPad, PixelRangesAreReadBackAsSetAndZeroTurnsAnAxisOff)
{
    pad.SetXPixelRange(0);
    pad.SetYPixelRange(80);
    EXPECT_EQ(pad.GetXPixelRange(), 0);
    EXPECT_EQ(pad.GetYPixelRange(), 80);
    EXPECT_EQ(pad.GetZPixelRange(), 40);
    window.MoveTo(150, 150);
    window.Button(true);
    // 40 pixels up over a range of 80 add 0.5 to y, while x with range 0 keeps its value though
    // its gesture still opens and closes.
    window.MoveTo(190, 110);
    window.Button(false);
    EXPECT_EQ(Logs(), "begin end | begin 1 end | ");
}
