/*
 * Checks widgets that draw nothing but react to the mouse over an area: a stepping button, a
 * toggle switch, an action button and a menu button. Each test puts one widget in a window, clicks
 * at points relative to the area and reads the parameter log or the action's run count. The size
 * has to be set first, since without one no point hits the widget.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleActionButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamButton.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIInvisibleParamToggleSwitch.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/FakeAction.h"
#include "Widgets/ParamLog.h"
#include "Widgets/WidgetInWindow.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DSize;

namespace {

// A real parameter from 0 to 1 at 0.5 with five positions behind an invisible area.
struct InvisibleParamArea : ::testing::Test {
    CTypedParam param{2, 0.0, 1.0, 0.5};
    // The log refers to the parameter, so it is declared after it and destroyed before it.
    CParamLog log{param};
};

} // namespace

TEST_F(InvisibleParamArea, AnAreaOfNoSizeIsNeverHit)
{
    CGUIInvisibleParamButton button(&param);
    button.GetControl().SetPositionsCount(5);
    CWidgetInWindow window(button);
    window.Click(0, 0);
    window.Click(1, 1);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(InvisibleParamArea, TheButtonStepsOnAClickAnywhereInsideOverTheBackgroundAndAltResets)
{
    CGUIInvisibleParamButton button(&param);
    button.GetControl().SetPositionsCount(5);
    button.SetSize(C2DSize(60, 30));
    CWidgetInWindow window(button);
    EXPECT_EQ(window.Shown(10, 10), CWidgetInWindow::kBackground) << "transparent";
    window.Click(1, 1);
    window.Click(59, 29);
    // Five positions from 0 to 1 are 0.25 apart: 0.5 goes to 0.75, then to 1, and the next click
    // wraps to 0.
    EXPECT_EQ(log.Take(), "begin 0.75 end begin 1 end");
    window.Click(30, 15);
    EXPECT_EQ(log.Take(), "begin 0 end") << "looped";
    button.SetLoop(false);
    param.SetValue(1.0);
    window.Click(30, 15);
    window.Click(60, 30); // outside
    // The first 1 is the SetValue above. Without the loop a click at the maximum still makes a
    // gesture, but one with no value in it.
    EXPECT_EQ(log.Take(), "1 begin end");

    param.SetValue(0.5);
    log.Take();
    window.Key(Platform::VK_MENU, true);
    window.Click(30, 15);
    window.Key(Platform::VK_MENU, false);
    // A plain step from 0.5 would give 0.75, so the 0 can only come from the reset.
    EXPECT_EQ(log.Take(), "begin 0 end") << "Alt";
}

TEST_F(InvisibleParamArea, TheToggleSwitchPulsesAndThePushedStateShows)
{
    CGUIInvisibleParamToggleSwitch toggle(&param);
    toggle.SetSize(C2DSize(60, 30));
    CWidgetInWindow window(toggle);
    window.MoveTo(30, 15);
    window.Button(true);
    EXPECT_TRUE(toggle.GetPushableState().IsPushed());
    window.Button(false);
    EXPECT_EQ(log.Take(), "begin 1 0 end");
    EXPECT_EQ(window.Shown(30, 15), CWidgetInWindow::kBackground);
}

TEST(InvisibleActionArea, TheActionButtonRunsAndFollowsItsActionsEnabledState)
{
    CFakeAction action("Run");
    CGUIInvisibleActionButton button(&action);
    button.SetSize(C2DSize(60, 30));
    CWidgetInWindow window(button);
    window.Click(59, 29);
    EXPECT_EQ(action.runs, 1);
    action.SetEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    window.Click(30, 15);
    EXPECT_EQ(action.runs, 1);
}

TEST_F(InvisibleParamArea, TheMenuButtonTracksItsMenuAtTheAreasCentre)
{
    CGUIInvisibleParamDropDownList menuButton(&param);
    menuButton.GetControl().SetPositionsCount(3);
    menuButton.SetSize(C2DSize(60, 30));
    CWidgetInWindow window(menuButton);
    // The choice is queued before the click, because the click runs the menu through to its
    // result.
    window.driver.GetMenus().AddChoice({0});
    window.Click(5, 5);
    const auto shown = window.driver.GetMenus().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().items.size(), 3u);
    // The centre of the area is (30, 15) and the client area starts at (100, 100) on the screen,
    // so the menu opens at (130, 115) wherever the click was.
    EXPECT_EQ(shown.back().point.x, 130);
    EXPECT_EQ(shown.back().point.y, 115);
    EXPECT_EQ(log.Take(), "begin 0 end");
}
