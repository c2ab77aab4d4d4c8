#include "Zorvik/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include "Widgets/LightWidgetInWindow.h"
#include "Widgets/StringLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::DataModel::Objects::CCaptureString;

namespace {

// A TEXT_FIELD at the window's corner over a string "Title" whose default text is "Default",
// and a TEXT below it on the same string.
class StringViewers : public ::testing::Test {
protected:
    StringViewers()
    {
        string.GetWritableInfo().SetName("Title");
        string.GetWritableInfo().SetDefaultValue("Default");
        field.GetTextDrawer().SetAutoSize(false);
        field.SetSize(Zorvik::Core::C2DSize(200, 30));
        viewer.SetPosition(Zorvik::Core::C2DPoint(0, 60));
        window.Add(viewer);
        window.driver.PumpUntilIdle();
    }

    CCaptureString string{"start"};
    CGUIStringEditableViewer field{&string, true};
    CGUIStringViewer viewer{&string, true};
    CLightWidgetInWindow window{field};
    CStringLog log{string};
};

} // namespace

TEST_F(StringViewers, BothFollowTheStringWhateverChangesIt)
{
    const int startWidth = viewer.GetSize().width;
    string.SetValue("a much longer text");
    EXPECT_STREQ(viewer.GetBinding().GetValue(), "a much longer text");
    EXPECT_STREQ(field.GetBinding().GetValue(), "a much longer text");
    EXPECT_GT(viewer.GetSize().width, startWidth) << "the text's size follows";
}

TEST_F(StringViewers, ARightPressWritesTheDefaultTextInOneGesture)
{
    window.Click(150, 110, Platform::Headless::CHeadlessDriver::kRight);
    EXPECT_EQ(log.Take(), "begin 'Default' end");
    EXPECT_STREQ(viewer.GetBinding().GetValue(), "Default");
}

TEST_F(StringViewers, AClickOpensTheEditorThereAndASecondOneReplacesIt)
{
    window.Click(110, 110);
    const Platform::HWND first = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(first, window.top);
    EXPECT_EQ(CLightWidgetInWindow::WindowCorner(first).x, 110);
    EXPECT_EQ(CLightWidgetInWindow::WindowTitle(first), "Title");
    window.Click(250, 120);
    const Platform::HWND second = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(second, window.top);
    EXPECT_FALSE(Platform::IsWindow(first));
    const Platform::POINT corner = CLightWidgetInWindow::WindowCorner(second);
    EXPECT_EQ(corner.x, 250);
    EXPECT_EQ(corner.y, 120);
    log.Take();
    window.Type("x");
    window.Key(Platform::VK_RETURN);
    EXPECT_STREQ(string.GetValue(), "x");
    EXPECT_FALSE(Platform::IsWindow(second));
}

TEST(CGUIStringEditableViewer, WithoutAStringItShowsNothingAndWritesNothing)
{
    CGUIStringEditableViewer field{nullptr, false};
    field.GetTextDrawer().SetAutoSize(false);
    field.SetSize(Zorvik::Core::C2DSize(100, 20));
    CLightWidgetInWindow window{field};
    EXPECT_EQ(field.GetBinding().GetValue(), nullptr);
    window.Click(110, 110, Platform::Headless::CHeadlessDriver::kRight);
    window.Click(110, 110);
    window.Type("x");
    window.Key(Platform::VK_RETURN);
    EXPECT_EQ(field.GetBinding().GetValue(), nullptr);
}

// The field's binding takes another string while its editor is open, then leaves it, as a skin
// disconnects its controls, frees its strings and deletes its widgets last: the editor follows
// the binding, its gesture ending on each string left while that string is still there, and
// never touches a string the binding left, which may go (AddressSanitizer tells otherwise).
TEST(CGUIStringEditableViewer, TheEditorFollowsTheBindingAndLetsGoOfTheStringItLeaves)
{
    auto first = std::make_unique<CCaptureString>("first");
    auto second = std::make_unique<CCaptureString>("second");
    auto field = std::make_unique<CGUIStringEditableViewer>(first.get(), true);
    field->GetTextDrawer().SetAutoSize(false);
    field->SetSize(Zorvik::Core::C2DSize(200, 30));
    CLightWidgetInWindow window{*field};
    auto firstLog = std::make_unique<CStringLog>(*first);
    auto secondLog = std::make_unique<CStringLog>(*second);
    window.Click(110, 110);
    const Platform::HWND editor = CLightWidgetInWindow::FocusWindow();
    ASSERT_NE(editor, window.top);
    window.Type("a");
    field->GetBinding().Connect(second.get());
    EXPECT_EQ(firstLog->Take(), "begin 'a' end");
    EXPECT_EQ(secondLog->Take(), "begin");
    firstLog.reset();
    first.reset();
    window.Type("b");
    field->GetBinding().Disconnect();
    EXPECT_EQ(secondLog->Take(), "'bsecond' end") << "typed into the string taken, which the box shows";
    secondLog.reset();
    second.reset();
    window.Type("7");
    window.Key(Platform::VK_RETURN);
    EXPECT_FALSE(Platform::IsWindow(editor));
    field.reset();
}
