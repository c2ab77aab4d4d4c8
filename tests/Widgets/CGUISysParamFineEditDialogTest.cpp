#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Widgets/ParamLog.h"

#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zorvik::DataModel::GUIWidgets;

namespace {

// A 48 x 48 knob on a parameter "Gain" from 0 to 1 at the corner of a window whose client area
// starts at (100, 100); the dialogs it opens are found as the window holding the focus.
class KnobFineEdit : public ::testing::Test {
protected:
    KnobFineEdit()
    {
        param.GetWritableInfo().SetName("Gain");
        for (int state = 0; state < PushableWidget::kStateCount; ++state) {
            strips[state] = MakeFilmStrip({48, 48}, 2);
            knob->GetKnobGraphics().SetStateImage(state, *strips[state]);
        }
        knob->GetKnobGraphics().UpdateSize();
        window = std::make_unique<CLightWidgetInWindow>(*knob);
    }

    // Opens the dialog with a double click at the point and answers its window; neither the
    // clicks, without motion, nor the opening make a gesture: it begins with a value written.
    Platform::HWND OpenAt(int x, int y, const char* opening = "")
    {
        window->DoubleClick(x, y);
        const Platform::HWND dialog = CLightWidgetInWindow::FocusWindow();
        EXPECT_EQ(log.Take(), opening) << "the gesture of the dialog that went, if any";
        return dialog != window->top ? dialog : nullptr;
    }

    CTypedParam param{2, 0.0, 1.0, 0.0};
    std::unique_ptr<CGUIImageParamKnob> knob = std::make_unique<CGUIImageParamKnob>(&param);
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> strips[PushableWidget::kStateCount];
    std::unique_ptr<CLightWidgetInWindow> window;
    CParamLog log{param};
};

} // namespace

TEST_F(KnobFineEdit, ADoubleClickOpensTheDialogAtThePointerAndReturnWritesInOneGesture)
{
    const Platform::HWND dialog = OpenAt(120, 130);
    ASSERT_NE(dialog, nullptr);
    const Platform::POINT corner = CLightWidgetInWindow::WindowCorner(dialog);
    EXPECT_EQ(corner.x, 120);
    EXPECT_EQ(corner.y, 130);
    EXPECT_EQ(CLightWidgetInWindow::WindowTitle(dialog), "Gain");
    EXPECT_EQ(Platform::GetWindowLong(dialog, Platform::GWL_EXSTYLE) & Platform::WS_EX_TOOLWINDOW,
              Platform::WS_EX_TOOLWINDOW);
    window->Type("0.25");
    EXPECT_EQ(log.Take(), "") << "nothing is written before Return";
    window->Key(Platform::VK_RETURN);
    EXPECT_EQ(log.Take(), "begin 0.25 end");
    EXPECT_FALSE(Platform::IsWindow(dialog));
}

// A gesture only where a value was written: Escape, or text that does not parse, tell the host
// nothing at all.
TEST_F(KnobFineEdit, EachWayOutClosesTheDialogAndEndsTheGestureOfAValueWritten)
{
    struct Case {
        const char* what;
        const char* typed;
        std::function<void(CLightWidgetInWindow&)> leave;
        const char* expected;
    };
    const Case cases[] = {
        {"a click outside writes the changed text", "0.5", [](CLightWidgetInWindow& w) { w.Click(350, 250); },
         "begin 0.5 end"},
        {"Escape", "", [](CLightWidgetInWindow& w) { w.Key(Platform::VK_ESCAPE); }, ""},
        {"Escape after typing", "0.5", [](CLightWidgetInWindow& w) { w.Key(Platform::VK_ESCAPE); }, ""},
        {"text that does not parse", "abc", [](CLightWidgetInWindow& w) { w.Key(Platform::VK_RETURN); }, ""},
        {"a value past the range is clamped", "7", [](CLightWidgetInWindow& w) { w.Key(Platform::VK_RETURN); },
         "begin 1 end"},
    };
    for (const Case& c : cases) {
        param.SetValue(0.0);
        log.Take();
        const Platform::HWND dialog = OpenAt(120, 130);
        ASSERT_NE(dialog, nullptr) << c.what;
        window->Type(c.typed);
        c.leave(*window);
        window->driver.PumpUntilIdle();
        EXPECT_EQ(log.Take(), c.expected) << c.what;
        EXPECT_FALSE(Platform::IsWindow(dialog)) << c.what;
    }
}

TEST_F(KnobFineEdit, TheEditKeyOpensTheDialogAtTheKnobsCorner)
{
    window->Click(120, 130);
    log.Take();
    window->Type("e");
    const Platform::HWND dialog = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(dialog, window->top);
    const Platform::POINT corner = CLightWidgetInWindow::WindowCorner(dialog);
    EXPECT_EQ(corner.x, 100);
    EXPECT_EQ(corner.y, 100);
    window->Type("1");
    window->Key(Platform::VK_RETURN);
    EXPECT_EQ(log.Take(), "begin 1 end");
}

TEST_F(KnobFineEdit, ASecondDoubleClickLeavesOneDialogAtTheSecondPointer)
{
    const Platform::HWND first = OpenAt(140, 140);
    window->Type("0.5");
    // The first click takes the focus from the open dialog, which writes its text and goes.
    const Platform::HWND second = OpenAt(110, 120, "begin 0.5 end");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Platform::IsWindow(first));
    EXPECT_EQ(CLightWidgetInWindow::WindowCorner(second).x, 110);
    window->Key(Platform::VK_ESCAPE);
    EXPECT_FALSE(Platform::IsWindow(second));
    EXPECT_EQ(log.Take(), "");
}

TEST_F(KnobFineEdit, AKnobWithoutAParameterOpensAnUntitledDialogThatWritesNothing)
{
    knob->GetControl().Disconnect();
    window->DoubleClick(120, 130);
    const Platform::HWND dialog = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(dialog, window->top);
    EXPECT_EQ(CLightWidgetInWindow::WindowTitle(dialog), "");
    window->Type("0.5");
    window->Key(Platform::VK_RETURN);
    EXPECT_FALSE(Platform::IsWindow(dialog));
    EXPECT_EQ(log.Take(), "");
}

TEST_F(KnobFineEdit, TheBoxFollowsTheParameterTheControlIsConnectedTo)
{
    const Platform::HWND dialog = OpenAt(120, 130);
    ASSERT_NE(dialog, nullptr);
    CTypedParam other{2, 0.0, 10.0, 0.0};
    CParamLog otherLog{other};
    knob->GetControl().Connect(&other);
    window->Type("7");
    window->Key(Platform::VK_RETURN);
    EXPECT_EQ(other.GetValue(), 7.0);
    EXPECT_EQ(param.GetValue(), 0.0);
    knob->GetControl().Connect(&param);
}

// A skin disconnects its controls, then frees its parameters, then deletes its widgets: the box
// of a dialog still open lets go of the parameter with the knob's control.
TEST_F(KnobFineEdit, TheBoxLetsGoOfTheParameterTheControlLeaves)
{
    auto gone = std::make_unique<CTypedParam>(2, 0.0, 10.0, 0.0);
    knob->GetControl().Connect(gone.get());
    const Platform::HWND dialog = OpenAt(120, 130);
    ASSERT_NE(dialog, nullptr);
    knob->GetControl().Disconnect();
    gone.reset();
    window->Type("7");
    window->Key(Platform::VK_RETURN);
    EXPECT_FALSE(Platform::IsWindow(dialog));
    knob.reset();
    EXPECT_EQ(log.Take(), "") << "the knob's first parameter is left alone too";
}

// The dialog's own focus loss leaves its close for the message loop; the knob, and the dialog
// with it, may go first. The close must then find nothing to do.
TEST_F(KnobFineEdit, DeletingTheKnobWithItsDialogOpenEndsTheGestureAndLeavesNoWindow)
{
    for (const bool focusLossPending : {false, true}) {
        SCOPED_TRACE(focusLossPending ? "with a close pending" : "without");
        if (knob == nullptr) {
            knob = std::make_unique<CGUIImageParamKnob>(&param);
            for (int state = 0; state < PushableWidget::kStateCount; ++state)
                knob->GetKnobGraphics().SetStateImage(state, *strips[state]);
            knob->GetKnobGraphics().UpdateSize();
            window->Add(*knob);
        }
        const Platform::HWND dialog = OpenAt(120, 130);
        ASSERT_NE(dialog, nullptr);
        window->Type("0.75");
        if (focusLossPending)
            Platform::SendMessage(dialog, Platform::WM_KILLFOCUS, 0, 0);
        knob.reset();
        EXPECT_FALSE(Platform::IsWindow(dialog));
        window->driver.PumpUntilIdle();
        EXPECT_EQ(log.Take(), "") << "an unconfirmed text goes with the knob";
    }
}
