/*
 * Builds skins that hold one native control, a check box, a drop-down list or a push button, and
 * checks that control and model stay in step. The fixture adds two parameters and an action to the
 * model before a test builds its skin, so that the elements find them by id. A test then works
 * from both sides: it changes the model and asks the native window by message, or it clicks the
 * window and reads the model. The last test calls the element handler directly, with a window of
 * its own as the container.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/GUI/CDefaultButtonManager.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

namespace {

// Skins of one system control over "on" (0 to 1), "mode" (0 to 3) or the action "go".
class SystemControlElements : public CSkinBuildFixture {
protected:
    SystemControlElements()
    {
        on = AddParam("on", 1.0);
        mode = AddParam("mode", 3.0);
        go = new Zorvik::DataModel::Objects::CAction;
        host.GetSkinData().GetModel().AddAction("go", go, nullptr, true);
    }
    // The body of this destructor runs before the base part is destroyed, so the skin is unloaded
    // while the host is still whole.
    ~SystemControlElements() override { host.Unload(); }

    Zorvik::DataModel::Objects::CCaptureParam* AddParam(const char* name, double maximum)
    {
        auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetType(2);
        param->GetWritableInfo().SetMax(maximum);
        param->SetValue(0.0);
        host.GetSkinData().GetModel().AddCaptureParam(name, param, nullptr, true);
        return param;
    }
    // The control: the only native window in the skin.
    Platform::HWND Control() const { return Platform::GetWindow(host.GetSystemObject(), Platform::GW_CHILD); }
    Zorvik::Core::C2DSize ControlSize() const
    {
        Platform::RECT rect;
        // The rectangle is in screen coordinates and device pixels, so the size is the difference
        // of its edges and includes the scale.
        Platform::GetWindowRect(Control(), &rect);
        return Zorvik::Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top);
    }
    // Both message arguments are 0, so this suits only messages that ask without arguments.
    Platform::LRESULT Ask(Platform::UINT message) const { return Platform::SendMessage(Control(), message, 0, 0); }

    Zorvik::DataModel::Objects::CCaptureParam* on = nullptr;
    Zorvik::DataModel::Objects::CCaptureParam* mode = nullptr;
    Zorvik::DataModel::Objects::CAction* go = nullptr;
};

TEST_F(SystemControlElements, ACheckBoxFollowsItsParameterAndWritesItOnAClick)
{
    ASSERT_TRUE(Build("<SKIN><SYSTEM_PARAM_CHECKBOX param_id=\"on\" width=\"20\" height=\"10\"/></SKIN>", 1.5));
    ASSERT_NE(Control(), nullptr);
    // 20 x 10 skin pixels at scale 1.5 give 30 x 15 device pixels.
    EXPECT_EQ(ControlSize(), Zorvik::Core::C2DSize(30, 15));
    EXPECT_EQ(Ask(Platform::BM_GETCHECK), 0);
    on->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Ask(Platform::BM_GETCHECK), 1);
    driver.Click(5, 5);
    driver.PumpUntilIdle();
    EXPECT_EQ(on->GetValue(), 0.0);
    EXPECT_EQ(Ask(Platform::BM_GETCHECK), 0);
}

TEST_F(SystemControlElements, ADropDownListFollowsItsParameterAndWritesTheChoice)
{
    // Four positions over 0 to 3 lie 1 apart, so the index of an entry equals its value.
    ASSERT_TRUE(Build("<SKIN><SYSTEM_PARAM_DROPDOWN_LIST param_id=\"mode\" positions_count=\"4\" value_format=\".0\"/></SKIN>"));
    ASSERT_NE(Control(), nullptr);
    EXPECT_EQ(ControlSize(), Zorvik::Core::C2DSize(75, 23)) << "its own size";
    EXPECT_EQ(Ask(Platform::CB_GETCOUNT), 4);
    mode->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Ask(Platform::CB_GETCURSEL), 1);
    // The choice is queued before the click, because the click opens the list that needs the
    // answer.
    driver.GetMenus().AddChoice({2});
    driver.Click(10, 10);
    driver.PumpUntilIdle();
    EXPECT_EQ(mode->GetValue(), 2.0);
    EXPECT_EQ(Ask(Platform::CB_GETCURSEL), 2);
}

TEST_F(SystemControlElements, AnActionButtonOutsideAnyWindowMarksItselfDefaultAndFollowsItsAction)
{
    // Disabled before the build, so the first check shows the state the button takes when it is
    // made, not one it was told of later.
    go->Enable(false);
    // The two attributes name different actions and the model holds only "go", so following it
    // shows that "action" is the one used.
    ASSERT_TRUE(Build("<SKIN><SYSTEM_ACTION_BUTTON action=\"go\" action_id=\"nothing\" default_button=\"true\"/></SKIN>"));
    ASSERT_NE(Control(), nullptr);
    EXPECT_NE(Platform::GetWindowLong(Control(), Platform::GWL_STYLE) & Platform::BS_DEFPUSHBUTTON, 0);
    EXPECT_FALSE(Platform::IsWindowEnabled(Control()));
    go->Enable(true);
    driver.PumpUntilIdle();
    EXPECT_TRUE(Platform::IsWindowEnabled(Control()));
}

TEST_F(SystemControlElements, AnActionButtonInAWindowBeingBuiltBecomesItsDefaultButton)
{
    Zorvik::GUI::CFrameWindow window;
    handler.PushContainer({&window, nullptr, nullptr, 0}, {});
    Zorvik::Containers::CNamedAttributes attributes;
    attributes.SetAttribute("action_id", "go");
    ASSERT_TRUE(handler.StartSystemActionButton(attributes));
    auto* first = dynamic_cast<Zorvik::DataModel::GUIWidgets::CGUISysActionButton*>(
        window.GetDefaultButtonManager()->GetDefaultButton());
    // The cast gives null both for no default button and for one of another class.
    EXPECT_EQ(first, nullptr) << "registered, not default";
    attributes.SetAttribute("default_button", "true");
    ASSERT_TRUE(handler.StartSystemActionButton(attributes));
    EXPECT_NE(dynamic_cast<Zorvik::DataModel::GUIWidgets::CGUISysActionButton*>(
                  window.GetDefaultButtonManager()->GetDefaultButton()),
              nullptr);
    // The stack still points to the local window, which dies before the fixture does, so the
    // stacks are cleared and the skin unloaded here. The fixture's destructor unloads once more.
    handler.ClearStacks();
    host.Unload();
}

} // namespace
