/*
 * Types into native edit boxes bound to a string or to a parameter and checks when the bound
 * object is written. The string box writes at each change, while the parameter box waits for Enter
 * or the loss of the focus. In both, gaining the focus begins a gesture and losing it ends it. The
 * logs record gestures and values together, and Take hands back what came since the last call.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include "DataModel/Controls/TypedParam.h"
#include "EventLog.h"
#include "GUI/TestWidget.h"
#include "Widgets/ParamLog.h"
#include "Widgets/StringLog.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DPoint;

namespace {

// Holds the host window and sends keys through the driver to the control that has the focus, so a
// test focuses its box before typing.
class SystemEditBoxesTest : public ::testing::Test {
protected:
    SystemEditBoxesTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 300, 200, nullptr, nullptr, nullptr, &host);
    }
    ~SystemEditBoxesTest() override
    {
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // A failed assertion here leaves only this helper; the test body goes on.
    void Create(Zorvik::GUI::Widgets::CTextEditBoxBase& box)
    {
        box.SetPosition(C2DPoint(10, 10));
        ASSERT_TRUE(box.CreateInWidget(host));
    }
    void Type(const char* text)
    {
        driver.TypeText(text);
        driver.PumpUntilIdle();
    }
    void Key(int key)
    {
        driver.TypeKey(key);
        driver.PumpUntilIdle();
    }
    void Control(int letter)
    {
        // Control is held down around the letter so that the letter arrives as a shortcut and not
        // as text.
        driver.PressKey(Platform::VK_CONTROL);
        driver.TypeKey(letter);
        driver.ReleaseKey(Platform::VK_CONTROL);
        driver.PumpUntilIdle();
    }
    void LoseFocus()
    {
        // Giving the focus to the host takes it from the box, which is what ends the box's
        // gesture.
        host.SetFocus(true);
        driver.PumpUntilIdle();
    }
    static std::string Shown(Zorvik::GUI::Widgets::CTextEditBoxBase& box) { return box.GetText(); }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
};

TEST_F(SystemEditBoxesTest, AStringBoxWritesEachChangeInsideTheFocusGesture)
{
    Zorvik::DataModel::Objects::CCaptureString string("");
    CGUISysStringEditBox box(&string);
    Create(box);
    CStringLog log(string);
    box.SetFocus(true);
    Type("ab");
    LoseFocus();
    EXPECT_EQ(log.Take(), "begin 'a' 'ab' end");

    box.SetFocus(true);
    // Works backwards from the end of the "ab" left by the first part: one write for "a", one for
    // the empty text.
    Key(Platform::VK_BACK);
    Key(Platform::VK_BACK);
    LoseFocus();
    EXPECT_EQ(log.Take(), "begin 'a' '' end") << "an empty control writes an empty text, never null";
    ASSERT_NE(string.GetValue(), nullptr);
}

TEST_F(SystemEditBoxesTest, AParameterBoxWritesAtEnterAndFocusLossOnlyWhatWasTyped)
{
    CTypedParam param{2, 0.0, 1.0, 0.5};
    CGUISysParamTextEditBox box(&param);
    Create(box);
    CParamLog log(param);
    CEventLog returns;
    returns.Listen(box.GetReturnKeyEvent(), "return");

    box.SetFocus(true);
    // Selects the shown text so that typing replaces it instead of being inserted into it.
    box.SelectAll();
    Type("0.25");
    EXPECT_EQ(log.Take(), "begin") << "nothing written while typing";
    Key(Platform::VK_RETURN);
    // Enter writes the value and ends the gesture, then a new one begins because the box still has
    // the focus. That open gesture is why the focus loss further down logs a lone "end".
    EXPECT_EQ(log.Take(), "0.25 end begin");
    EXPECT_EQ(returns.Take(), "return");
    Key(Platform::VK_RETURN);
    EXPECT_EQ(log.Take(), "end begin") << "Enter with nothing typed";
    EXPECT_EQ(returns.Take(), "return");

    Key(Platform::VK_DELETE);
    LoseFocus();
    EXPECT_EQ(log.Take(), "end") << "Delete alone writes nothing";

    box.SetFocus(true);
    Key(Platform::VK_TAB);
    EXPECT_FALSE(box.IsModified()) << "a Tab inserts nothing";
    Key(Platform::VK_ESCAPE);
    EXPECT_TRUE(box.IsModified()) << "Escape marks the text modified";
    LoseFocus();
    // The text is still marked modified when the focus goes, so the log is emptied without a claim
    // about what leaving wrote.
    log.Take();
}

TEST_F(SystemEditBoxesTest, CopyingKeepsTheModifiedMarkWhilePastingAndCuttingSetIt)
{
    CTypedParam param{2, 0.0, 1.0, 0.5};
    CGUISysParamTextEditBox box(&param);
    Create(box);
    box.SetFocus(true);
    // Typing sets the mark that the copy after it has to leave alone.
    Type("1");
    box.SelectAll();
    Control('C');
    EXPECT_TRUE(box.IsModified()) << "an earlier modification stays";
    // Enter clears the mark, so the second copy shows that copying does not set it either.
    Key(Platform::VK_RETURN);
    EXPECT_FALSE(box.IsModified());
    Control('C');
    EXPECT_FALSE(box.IsModified());
    Control('V');
    EXPECT_TRUE(box.IsModified());
    Key(Platform::VK_RETURN);
    box.SelectAll();
    Control('X');
    EXPECT_TRUE(box.IsModified());
    LoseFocus();
}

TEST_F(SystemEditBoxesTest, TheValueDecidesTheSelectionAndReplacesTypedText)
{
    CTypedParam param{2, 0.0, 1.0, 0.5};
    CGUISysParamTextEditBox box(&param);
    Create(box);
    // Taken while the control still shows the value, as the length to compare with later.
    const std::string valueText = Shown(box);
    // Sent straight to the native control, so its text and the value's text now differ in length.
    // The end of the selection then tells which of the two SelectAll measures.
    Platform::SendMessage(box.GetSystemObject(), Platform::WM_SETTEXT, 0,
                          reinterpret_cast<Platform::LPARAM>("a much longer text"));
    box.SelectAll();
    // Neither variable starts at 0, so a message that filled in nothing would fail the check of
    // the start.
    Platform::DWORD from = 9;
    Platform::DWORD to = 9;
    Platform::SendMessage(box.GetSystemObject(), Platform::EM_GETSEL, reinterpret_cast<Platform::WPARAM>(&from),
                          reinterpret_cast<Platform::LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, valueText.size()) << "as long as the value's text";

    box.SetFocus(true);
    Type("9");
    param.SetValue(0.75);
    EXPECT_EQ(Shown(box), std::string(box.GetControl().GetValue())) << "a value change replaces what was typed";
    LoseFocus();
}

} // namespace
