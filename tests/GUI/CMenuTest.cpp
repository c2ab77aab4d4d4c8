/*
 * Checks menus through the system's own menu data and through scripted choices on a headless
 * driver. Item texts and states are read back with GetMenuItemInfo, while tracking a popup
 * consumes the choices queued beforehand and returns the position chosen, or -1. Menus listen to
 * their actions and sub-menus, so the tests disconnect a menu before something it listens to is
 * destroyed.
 */
#include "EventLog.h"
#include "GUI/FakeAction.h"

#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/GUI/CPopupMenu.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Menus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorvik::GUI;

// Looks the item up by position, not by command id, which is what the true argument selects. The
// buffer starts zeroed, so an item without text gives an empty string.
std::string ItemText(IMenu& menu, int position)
{
    char buffer[128] = {};
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = sizeof buffer;
    Platform::GetMenuItemInfo(menu.GetSystemObject(), static_cast<Platform::UINT>(position), true, &info);
    return buffer;
}

// An item counts as enabled when the MFS_GRAYED bit is absent from its state.
bool IsItemEnabled(IMenu& menu, int position)
{
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_STATE;
    Platform::GetMenuItemInfo(menu.GetSystemObject(), static_cast<Platform::UINT>(position), true, &info);
    return (info.fState & Platform::MFS_GRAYED) == 0;
}

class CMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.Create(nullptr)); }

    Platform::Headless::CHeadlessDriver driver;
    CFrameWindow owner;
};

// A single ampersand in a menu text marks the access key, so a literal one has to be doubled. A
// null or empty key adds no tab and no shortcut.
TEST_F(CMenuTest, ItemTextsShowAmpersandsAndShortcuts)
{
    struct Case {
        const char* text;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"R&D", nullptr, "R&&D"}, {"Open", "k", "Open\tCtrl+k"}, {"Open", "", "Open"}, {nullptr, nullptr, ""},
    };
    CPopupMenu menu;
    for (const Case& row : cases) {
        const int position = menu.AddItem(row.text, row.key);
        EXPECT_EQ(ItemText(menu, position), row.shown);
    }
    CFakeAction action("Save & Close");
    EXPECT_EQ(ItemText(menu, menu.AddAction(&action, false, "s")), "Save && Close") << "actions show no shortcut";
    CMenu sub("Sub&Menu");
    EXPECT_EQ(ItemText(menu, menu.AddSubMenu(&sub, false)), "Sub&&Menu");
    EXPECT_EQ(menu.GetItemCount(), 6);
    // action and sub are declared after menu and so are destroyed before it; the menu has to let
    // go of them first. The six items are four rows, one action and one sub-menu.
    menu.Disconnect(true);
}

TEST_F(CMenuTest, AnActionItemFollowsItsEnabledState)
{
    CFakeAction action("Run", false);
    CPopupMenu menu;
    const int position = menu.AddAction(&action, false, nullptr);
    EXPECT_FALSE(IsItemEnabled(menu, position));
    action.SetEnabled(true);
    EXPECT_TRUE(IsItemEnabled(menu, position));
    // From here the item keeps its last state, enabled, although the action is disabled next.
    menu.Disconnect(false);
    action.SetEnabled(false);
    EXPECT_TRUE(IsItemEnabled(menu, position)) << "disconnected";
}

TEST_F(CMenuTest, AChoiceInASubMenuRunsItsActionAndNotifiesBothMenus)
{
    CPopupMenu popup;
    auto* sub = new CMenu("More");
    auto* action = new CFakeAction("Act");
    popup.AddItem("Plain", nullptr);
    // The true passes sub to the popup, which is why only action is deleted at the end.
    popup.AddSubMenu(sub, true);
    sub->AddSeparator();
    sub->AddAction(action, false, nullptr);
    CEventLog log;
    log.Listen(sub->GetChangedEvent(), "sub");
    log.Listen(popup.GetChangedEvent(), "popup");

    // A choice is a path of positions: item 1 of the popup is the sub-menu, and item 1 in there is
    // the action, after the separator at 0.
    driver.GetMenus().AddChoice({1, 1});
    EXPECT_EQ(popup.TrackForSystemObject(owner.GetSystemObject(), {10, 20}), 1) << "its place in the sub-menu";
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(log.Take(), "popup sub") << "the enclosing menu listened first";

    driver.GetMenus().AddChoice({0});
    EXPECT_EQ(popup.Track(owner, {10, 20}), 0) << "a plain item";
    EXPECT_EQ(log.Take(), "popup");

    // Two answers are queued and each round of the loop uses one: first the dismissal, then the
    // separator.
    driver.GetMenus().AddDismissal();
    driver.GetMenus().AddChoice({1, 0});
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(popup.TrackForSystemObject(owner.GetSystemObject(), {10, 20}), -1) << "dismissed, or a separator";
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(log.Take(), "");
    // One showing for each of the four Track calls above; the assertion also guards the index
    // below.
    ASSERT_EQ(driver.GetMenus().GetShown().size(), 4u);
    EXPECT_EQ(driver.GetMenus().GetShown()[0].items, (std::vector<std::string>{"Plain", "More"}));
    // Recursive, so that sub also stops listening to action before it is deleted.
    popup.Disconnect(true);
    delete action;
}

TEST_F(CMenuTest, ClearRemovesEveryItemAndOnlyRecursiveEmptiesSubMenus)
{
    CMenu sub("Sub");
    sub.AddItem("Inside", nullptr);
    CPopupMenu menu;
    // Without the Clear, three openings would leave nine items in place of three.
    for (int opening = 0; opening < 3; ++opening) {
        menu.Clear(false);
        menu.AddItem("First", nullptr);
        menu.AddSeparator();
        menu.AddSubMenu(&sub, false);
    }
    EXPECT_EQ(menu.GetItemCount(), 3) << "rebuilt at each opening, separators included";
    menu.Clear(false);
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_EQ(sub.GetItemCount(), 1) << "a sub-menu it does not own keeps its items";
    menu.AddSubMenu(&sub, false);
    menu.Clear(true);
    EXPECT_EQ(sub.GetItemCount(), 0);
}

} // namespace
