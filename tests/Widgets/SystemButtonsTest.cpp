/*
 * Drives native push buttons and check boxes with simulated clicks and keys and checks the window
 * styles, events and parameter writes that follow. The fixture opens one window tied to a host
 * widget, and each test creates its control inside that host. The input helpers pump until idle
 * after sending, so a test can read its log straight after them. Take returns what was logged
 * since the last call.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

#include "DataModel/Controls/TypedParam.h"
#include "EventLog.h"
#include "GUI/FakeAction.h"
#include "GUI/TestWidget.h"
#include "Widgets/ParamLog.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

namespace {

// Controls in a window whose client area starts at (100, 100) on the screen, driven by the
// headless driver's clicks and keys.
class SystemButtonsTest : public ::testing::Test {
protected:
    SystemButtonsTest()
    {
        // The window class has to be registered before a window can be made from it. The last
        // argument of the creation call carries the host widget's address to the new window.
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 300, 200, nullptr, nullptr, nullptr, &host);
    }
    ~SystemButtonsTest() override
    {
        // The window goes before its class, since a class with open windows cannot be
        // unregistered.
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    void Press(int key)
    {
        driver.TypeKey(key);
        driver.PumpUntilIdle();
    }
    void ClickAt(int x, int y)
    {
        // Client coordinates become screen coordinates by adding the window's origin: (20, 20) is
        // clicked at (120, 120).
        driver.Click(100 + x, 100 + y);
        driver.PumpUntilIdle();
    }
    static bool IsDefaultStyle(Zorvik::GUI::IWidget& widget)
    {
        // Meant for push buttons only: other button types can have the same bit set within their
        // type number.
        return (Platform::GetWindowLongPtr(widget.GetSystemObject(), Platform::GWL_STYLE) & Platform::BS_DEFPUSHBUTTON) != 0;
    }

    // Declared first, so that it exists before the constructor opens the window and outlives the
    // host.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
};

TEST_F(SystemButtonsTest, PushButtonsKeepTheirStateAndClickOnReturn)
{
    Zorvik::GUI::Widgets::CButton button;
    EXPECT_EQ(button.GetSize(), C2DSize(75, 23)) << "never created";
    button.SetText("Apply");
    button.SetDefault(true);
    button.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(button.CreateInWidget(host));
    char text[32];
    Platform::GetWindowText(button.GetSystemObject(), text, sizeof text);
    EXPECT_STREQ(text, "Apply") << "set before creation";
    EXPECT_TRUE(IsDefaultStyle(button));
    // Cleared so that the next check of the style can succeed only through the focus.
    button.SetDefault(false);

    CEventLog log;
    log.Listen(button.GetClickEvent(), "click");
    button.SetFocus(true);
    EXPECT_TRUE(IsDefaultStyle(button)) << "focus makes it the default";
    Press(Platform::VK_RETURN);
    EXPECT_EQ(log.Take(), "click");
    // The button spans 75 by 23 pixels from (10, 10), so this point is inside it.
    ClickAt(20, 20);
    EXPECT_EQ(log.Take(), "click");
    host.SetFocus(true);
    EXPECT_FALSE(IsDefaultStyle(button)) << "losing the focus clears it";
}

TEST_F(SystemButtonsTest, ActionButtonsFollowTheirAction)
{
    CGUISysActionButton button;
    button.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(button.CreateInWidget(host));
    // With no action connected the button is disabled and empty; connecting brings both the
    // enabled state and the text.
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_STREQ(button.GetText(), "");

    CFakeAction action("Reload");
    button.actionControl.Connect(&action);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_STREQ(button.GetText(), "Reload");
    CEventLog log;
    log.Listen(button.GetClickEvent(), "click");
    button.Click();
    EXPECT_EQ(action.runs, 1);

    action.SetEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    // A click that reaches the control while the action is disabled runs nothing.
    button.Enable(true);
    button.Click();
    EXPECT_EQ(action.runs, 1);
    // Both clicks raise the event, the one that ran the action and the one that did not: only the
    // run depends on the action being enabled.
    EXPECT_EQ(log.Take(), "click click");
    // The action is declared after the button and so destroyed first; this keeps the button from
    // staying connected to it.
    button.actionControl.Disconnect();
}

TEST_F(SystemButtonsTest, ACheckBoxShowsItsParameterAndWritesItInOneGesture)
{
    CTypedParam param{2, 0.0, 1.0, 0.5};
    CGUISysParamCheckBox box(&param);
    box.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(box.CreateInWidget(host));
    CParamLog log(param);
    EXPECT_FALSE(box.IsChecked()) << "exactly 0.5 is unchecked";
    param.SetValue(0.51);
    EXPECT_TRUE(box.IsChecked());
    param.SetValue(0.0);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(log.Take(), "0.51 0") << "no gesture for a change of the parameter";

    ClickAt(15, 15);
    EXPECT_EQ(log.Take(), "begin 1 end");
    EXPECT_TRUE(box.IsChecked());
    ClickAt(15, 15);
    EXPECT_EQ(log.Take(), "begin 0 end");
    // Two clicks have left the box unchecked, so Return is expected to write 1.
    box.SetFocus(true);
    Press(Platform::VK_RETURN);
    EXPECT_EQ(log.Take(), "begin 1 end") << "Return clicks";
}

TEST_F(SystemButtonsTest, ThePushLikeLookFollowsTheFlag)
{
    CTypedParam param{2, 0.0, 1.0, 0.0};
    CGUISysParamCheckBox box(&param);
    box.SetButtonStyle(true);
    ASSERT_TRUE(box.CreateInWidget(host));
    // Reads the style from the window at each call, so a change after creation is seen.
    const auto style = [&] { return Platform::GetWindowLongPtr(box.GetSystemObject(), Platform::GWL_STYLE); };
    EXPECT_NE(style() & Platform::BS_PUSHLIKE, 0) << "applied at creation";
    box.SetButtonStyle(false);
    EXPECT_EQ(style() & Platform::BS_PUSHLIKE, 0) << "at once afterwards";
}

} // namespace
