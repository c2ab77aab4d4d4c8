/*
 * Checks a button that opens a menu of the positions of a parameter, and the wheel and keys that
 * step it without the menu. No real menu appears: the driver keeps a queue of answers and a list
 * of the menus shown, from which the tests read items, check marks and place. The parameter log
 * gives the gesture as text, so begin 10 end is a choice and begin end a dismissal. A last test
 * lets the chosen value delete the button while its menu is still being handled.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamDropDownList.h"

#include "Zorvik/Core/ICommand.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/ParamLog.h"
#include "Widgets/WidgetInWindow.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using EButton = CWidgetInWindow::EButton;
using Items = std::vector<std::string>;

namespace {

// A menu button of 40 x 40 at the top left of the window, over a real parameter from 0 to 10 dB
// (default 0) at 5 with three positions; the headless menus answer its menu.
class ImageParamMenuButton : public ::testing::Test {
protected:
    ImageParamMenuButton()
    {
        image = MakeFilmStrip({40, 40}, 1, true, 0, 100);
        // All states share one image, as these tests do not look at the state.
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
            menuButton.GetImageGraphics().SetStateImage(state, *image);
        menuButton.GetImageGraphics().UpdateSize();
        menuButton.GetControl().SetPositionsCount(3);
        window.driver.PumpUntilIdle();
        log.Take();
    }

    // Clicks the button with the menu's answer queued: an item, or -1 to dismiss it.
    void ClickAndAnswer(int item)
    {
        // The answer has to be queued before the click, since the menu is answered while the click
        // is being handled.
        if (item >= 0)
            window.driver.GetMenus().AddChoice({item});
        else
            window.driver.GetMenus().AddDismissal();
        window.Click(10, 10);
    }
    // The list grows over the whole test, so this counts all menus so far, not just those of the
    // last click.
    std::size_t MenusShown() { return window.driver.GetMenus().GetShown().size(); }
    // Needs at least one menu shown before, as back() on an empty list is undefined.
    Items LastItems() { return window.driver.GetMenus().GetShown().back().items; }

    CTypedParam param{2, 0.0, 10.0, 5.0, "dB"};
    CGUIImageParamDropDownList menuButton{&param};
    CWidgetInWindow window{menuButton};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> image;
    CParamLog log{param};
};

} // namespace

TEST_F(ImageParamMenuButton, TheMenuListsThePositionsByTextAtTheButtonsCentreAndChoosingSetsOne)
{
    ClickAndAnswer(2);
    ASSERT_EQ(MenusShown(), 1u);
    const auto shown = window.driver.GetMenus().GetShown().back();
    EXPECT_EQ(shown.items, (Items{"0.00 dB", "5.00 dB", "10.00 dB"}));
    EXPECT_EQ(shown.checked, (std::vector<bool>{false, true, false}));
    // The menu is placed by the button and not by the pointer: the client area starts at (100,
    // 100) and the centre of the button is 20 further, while the click was at (10, 10).
    EXPECT_EQ(shown.point.x, 120);
    EXPECT_EQ(shown.point.y, 120);
    EXPECT_EQ(log.Take(), "begin 10 end");
    // The action has to be finished after the choice, or the next click could not open a menu as
    // the one below does.
    EXPECT_FALSE(menuButton.GetDropDownAction().IsRunning());

    ClickAndAnswer(-1);
    EXPECT_EQ(log.Take(), "begin end") << "dismissed";
}

TEST_F(ImageParamMenuButton, AMenuOfOneItemStandsForPositionZero)
{
    // With a single position there is no range to divide, so the only item must still give a valid
    // value: 5 goes to the minimum 0.
    menuButton.GetControl().SetPositionsCount(1);
    ClickAndAnswer(0);
    EXPECT_EQ(LastItems(), (Items{"0.00 dB"}));
    EXPECT_EQ(log.Take(), "begin 0 end");
}

TEST_F(ImageParamMenuButton, ContinuousOrHugeParametersShowNoMenu)
{
    menuButton.GetControl().SetPositionsCount(-1);
    ClickAndAnswer(0);
    EXPECT_EQ(MenusShown(), 0u);
    // The click does not even open a gesture, unlike the wheel and the arrows below, which open
    // and close one without a value.
    EXPECT_EQ(log.Take(), "");
    window.Wheel(1);
    window.Key(Platform::VK_DOWN, true);
    window.Key(Platform::VK_DOWN, false);
    EXPECT_EQ(log.Take(), "begin end begin end") << "the wheel and the arrows change nothing";

    CTypedParam huge{1, 0.0, 1e7, 0.0};
    // From here the button works on another parameter, which needs a log of its own. Its steps are
    // whole numbers, so one notch of the wheel moves it from 0 to 1.
    menuButton.GetControl().Connect(&huge);
    CParamLog hugeLog{huge};
    ClickAndAnswer(0);
    EXPECT_EQ(MenusShown(), 0u) << "ten million items";
    window.Wheel(1);
    EXPECT_EQ(hugeLog.Take(), "begin 1 end") << "the wheel still steps";
    // The local parameter is destroyed at the end of this test, before the button of the fixture,
    // so the button is connected back to the one that outlives it.
    menuButton.GetControl().Connect(&param);
}

TEST_F(ImageParamMenuButton, TheWheelStepsByVisiblePositionsAndTheKeysByStoredOnes)
{
    menuButton.GetControl().SetPositionsCount(5);
    param.SetValue(2.5);
    window.Focus(menuButton);
    log.Take();
    // Five positions on 0 to 10 lie 2.5 apart, so two notches lead from 2.5 to 7.5. Two more would
    // give 12.5, which is held at the maximum of 10.
    window.Wheel(2);
    EXPECT_EQ(log.Take(), "begin 7.5 end");
    window.Wheel(2);
    EXPECT_EQ(log.Take(), "begin 10 end") << "clamped";

    menuButton.GetControl().SetPositionsCount(3);
    menuButton.GetControl().EnablePositionsZoom(true);
    menuButton.GetControl().SetPositionsZoomBaseFactor(2);
    menuButton.GetControl().SetZoom(2.0);
    param.SetValue(0.0);
    log.Take();
    // The menu is opened only to count its items and is then dismissed, which leaves the first
    // begin end in the log below.
    ClickAndAnswer(-1);
    EXPECT_EQ(LastItems().size(), 5u) << "the zoomed positions";
    window.Key(Platform::VK_DOWN, true);
    window.Key(Platform::VK_DOWN, false);
    EXPECT_EQ(log.Take(), "begin end begin 2.5 end") << "half the range of three stored positions";
}

TEST_F(ImageParamMenuButton, KeysStepAndTheirReleaseEndsTheGesture)
{
    struct Case {
        const char* what;
        int key;
        bool reversed;
        const char* expected;
    };
    // Starting at 5, the middle of three positions, a key can move either way and the result shows
    // its direction. Reversing swaps Up and Down but leaves the minus key (0xBD) lowering the
    // value.
    const Case cases[] = {
        {"Down", Platform::VK_DOWN, false, "begin 10 end"},
        {"Up", Platform::VK_UP, false, "begin 0 end"},
        {"Right", Platform::VK_RIGHT, false, "begin 10 end"},
        {"Up, reversed", Platform::VK_UP, true, "begin 10 end"},
        {"-", 0xBD, false, "begin 0 end"},
        {"-, reversed", 0xBD, true, "begin 0 end"},
        {"d", 'D', false, "begin 0 end"},
    };
    window.Focus(menuButton);
    for (const Case& c : cases) {
        menuButton.GetControl().SetReversed(c.reversed);
        param.SetValue(5.0);
        log.Take();
        window.TypeKey(c.key);
        EXPECT_EQ(log.Take(), c.expected) << c.what;
    }
    EXPECT_EQ(MenusShown(), 0u);
}

TEST_F(ImageParamMenuButton, ARightClickResetsWithoutAMenu)
{
    // No answer is queued here, because the right button must reset to the default without opening
    // a menu.
    window.Click(10, 10, EButton::kRight);
    EXPECT_EQ(log.Take(), "begin 0 end");
    EXPECT_EQ(MenusShown(), 0u);
}

// A choice whose value change deletes the button (a skin reloaded by its parameter) ends the
// menu without touching it (AddressSanitizer watches).
TEST(ImageParamMenuButtonDeletion, AChoiceThatDeletesTheButtonEndsCleanly)
{
    struct CDeleter : Zorvik::Core::ICommand {
        bool Execute() override
        {
            // Taken out of the background before the deletion, so the window does not go on using
            // a dead child.
            background->RemoveChild(button);
            delete button;
            // Null tells the test below that the deletion really happened.
            button = nullptr;
            return true;
        }
        Zorvik::GUI::ILightWidget* background = nullptr;
        Zorvik::GUI::ILightWidget* button = nullptr;
    };
    CTypedParam param{2, 0.0, 10.0, 5.0};
    CDeleter deleter;
    auto* button = new CGUIImageParamDropDownList(&param);
    const auto image = MakeFilmStrip({40, 40}, 1, true, 0, 100);
    for (int state = 0; state < PushableWidget::kStateCount; ++state)
        button->GetImageGraphics().SetStateImage(state, *image);
    button->GetImageGraphics().UpdateSize();
    button->GetControl().SetPositionsCount(3);
    CWidgetInWindow window(*button, true);
    deleter.background = &window.GetBackground();
    deleter.button = button;
    // The deletion hangs on the change of value, so it happens deep inside the handling of the
    // menu choice and not after it.
    param.GetValueChangedEvent()->AddListener(&deleter);
    // Item 0 stands for the value 0. The parameter is at 5, so the choice is a real change and
    // raises the event.
    window.driver.GetMenus().AddChoice({0});
    window.Click(10, 10);
    // The command is destroyed before the parameter, so it has to leave the event first.
    param.GetValueChangedEvent()->RemoveListener(&deleter);
    EXPECT_EQ(deleter.button, nullptr);
    EXPECT_EQ(param.GetValue(), 0.0);
    EXPECT_EQ(window.Shown(20, 20), CWidgetInWindow::kBackground);
}
