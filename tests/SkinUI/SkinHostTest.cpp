/*
 * Sends mouse clicks through the headless driver to a skin widget inside a popup window and counts
 * which command its background runs. One counter belongs to the owner's default menu, the other to
 * an action set on the skin, which takes the default's place for as long as it is set.
 */
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include "GUI/TestWidget.h"
#include "SkinUI/CTestSkinWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"

#include <gtest/gtest.h>

using Platform::Headless::CHeadlessDriver;
using Zorvik::DataModel::Objects::CAction;

namespace {

struct CCounting : Zorvik::Core::ICommand {
    explicit CCounting(int& runs) : runs(runs) {}
    bool Execute() override { return ++runs > 0; }
    int& runs;
};

// A skin host of 100 x 50 with a background that takes the mouse, in a host window at the
// screen's origin.
class SkinHostTest : public ::testing::Test {
protected:
    SkinHostTest()
    {
        // Registration comes first because CreateWindowEx looks the window class up by its name.
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &host);
        skin.SetBackground(new Zorvik::Graphics::C2DEmptyGraphics(false, true));
        skin.GetLightWidget()->SetSize(Zorvik::Core::C2DSize(100, 50));
        skin.GetCreatableWidget()->CreateInWidget(host);
        skin.root.GetSkinMouseTarget().SetDefaultCommand(&menu, 0);
    }
    ~SkinHostTest() override
    {
        // This body runs before the members are destroyed, so the window goes while driver and
        // host still exist. The class follows, as it cannot be unregistered while a window uses
        // it.
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Clicks apart in time, so that none makes a double click with the one before.
    void Click(CHeadlessDriver::EButton button, bool control = false)
    {
        driver.AdvanceClock(1000);
        if (control)
            driver.PressKey(Platform::VK_CONTROL);
        driver.Click(30, 20, button);
        if (control)
            driver.ReleaseKey(Platform::VK_CONTROL);
        driver.PumpUntilIdle();
    }

    // Members are built in this order and destroyed in reverse: the driver outlives the widgets,
    // and menuRuns exists before menu binds to it.
    CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    int menuRuns = 0;
    CCounting menu{menuRuns};
    CTestSkinWidget skin;
};

TEST_F(SkinHostTest, BackgroundClicksRunTheSkinsActionOrTheOwnersMenu)
{
    Click(CHeadlessDriver::kRight);
    Click(CHeadlessDriver::kLeft, true);
    EXPECT_EQ(menuRuns, 2) << "no action of the skin: the owner's default";
    Click(CHeadlessDriver::kLeft);
    EXPECT_EQ(menuRuns, 2) << "a plain left click does nothing";

    int skinRuns = 0;
    auto* action = new CAction(new CCounting(skinRuns), 1);
    skin.SetRightClickAction(action, true);
    EXPECT_EQ(skin.GetRightClickCommand(), action);
    Click(CHeadlessDriver::kLeft, true);
    EXPECT_EQ(skinRuns, 1);
    EXPECT_EQ(menuRuns, 2) << "only the skin's action";

    // An empty action of the skin silences the background; none gives the default back.
    skin.SetRightClickAction(new CAction(nullptr, 1), true);
    Click(CHeadlessDriver::kRight);
    // Still 1 + 2: this right click reached neither counter, because the empty action replaces the
    // default command.
    EXPECT_EQ(skinRuns + menuRuns, 3);
    skin.SetRightClickAction(nullptr);
    EXPECT_EQ(skin.GetRightClickCommand(), &menu);
    Click(CHeadlessDriver::kRight);
    EXPECT_EQ(menuRuns, 3);
}

} // namespace
