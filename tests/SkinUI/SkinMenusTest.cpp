#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CPopupMenuWidget.h"

#include "GUI/FakeAction.h"
#include "NotificationCounter.h"
#include "Platform/Win32/Menus.h"

#include <string>
#include <vector>

namespace {

using Zorvik::Core::kMessageError;

// A skin over a "run" action and an "on" parameter whose popup menu "menu" is shown through
// its "menu.Popup" action; what the headless menus showed is read back from the native menu.
class SkinMenus : public CSkinBuildFixture {
protected:
    SkinMenus()
    {
        Zorvik::AppEngine::ISkinModel& model = host.GetSkinData().GetModel();
        model.AddAction("run", &run, nullptr, false);
        on = new Zorvik::DataModel::Objects::CCaptureParam;
        on->GetWritableInfo().SetMax(1.0);
        on->GetWritableInfo().SetMin(-1.0);
        model.AddCaptureParam("on", on, nullptr, true);
        for (const char* name : {"menu.Popup", "menu.item_selected"})
            model.GetUsedNames()->AddName(name);
    }
    ~SkinMenus() override { host.Unload(); }

    // Pops the menu up and answers its items, the sub-menus' in brackets.
    std::string PopUp()
    {
        Zorvik::DataModel::Objects::IConstAction* popup =
            host.GetSkinData().GetModel().GetObjects()->GetAction("menu.Popup", false);
        if (popup == nullptr)
            return "no popup";
        driver.GetMenus().AddDismissal();
        popup->Execute();
        const auto shown = driver.GetMenus().GetShown();
        return shown.empty() ? "not shown" : Describe(shown.back().menu);
    }
    static std::string Describe(Platform::HMENU menu)
    {
        std::string text;
        for (int position = 0; position < Platform::GetMenuItemCount(menu); ++position) {
            char buffer[64] = {};
            Platform::MENUITEMINFO info;
            info.fMask = Platform::MIIM_STRING | Platform::MIIM_STATE | Platform::MIIM_SUBMENU;
            info.dwTypeData = buffer;
            info.cch = sizeof buffer;
            Platform::GetMenuItemInfo(menu, static_cast<Platform::UINT>(position), true, &info);
            text += position > 0 ? " " : "";
            text += buffer[0] != '\0' ? buffer : "-";
            text += (info.fState & Platform::MFS_CHECKED) != 0 ? "*" : "";
            if (info.hSubMenu != nullptr)
                text += "[" + Describe(info.hSubMenu) + "]";
        }
        return text;
    }

    CFakeAction run{"Run"};
    Zorvik::DataModel::Objects::CCaptureParam* on = nullptr;
};

} // namespace

// Items nest into sub-menus, each item going into the innermost menu open; an item that others
// stand in opens a sub-menu and runs no action.
TEST_F(SkinMenus, ItemsNestIntoSubMenusOfTheInnermostItem)
{
    ASSERT_TRUE(Build(R"(<SKIN><POPUP_MENU id="menu" name="More">
        <MENU_ITEM name="Run" action_id="run"/>
        <MENU_SEPARATOR name="ignored"/>
        <MENU_ITEM name="Sub" action_id="run">
            <MENU_ITEM name="Inner"><MENU_ITEM name="Deepest"/></MENU_ITEM>
            <MENU_ITEM name="Second"/>
        </MENU_ITEM>
        <MENU_ITEM name="Last"/>
    </POPUP_MENU></SKIN>)"));
    EXPECT_EQ(PopUp(), "Run - Sub[Inner[Deepest] Second] Last");

    CNotificationCounter selected;
    host.GetSkinData().GetModel().GetObjects()->GetEventProvider("menu.item_selected", false)->AddListener(&selected);
    driver.GetMenus().AddChoice({0});
    host.GetSkinData().GetModel().GetObjects()->GetAction("menu.Popup", false)->Execute();
    EXPECT_EQ(run.runs, 1);
    EXPECT_EQ(selected.count, 1);
    host.GetSkinData().GetModel().GetObjects()->GetEventProvider("menu.item_selected", false)->RemoveListener(&selected);
}

TEST_F(SkinMenus, TheCheckMarkFollowsTheParameter)
{
    ASSERT_TRUE(Build(R"(<SKIN><POPUP_MENU id="menu"><MENU_ITEM name="On" checked_param_id="on"/></POPUP_MENU></SKIN>)"));
    struct Row {
        double value;
        const char* shown;
    };
    const Row rows[] = {{0.5, "On*"}, {0.0, "On"}, {-1.0, "On*"}};
    for (const Row& row : rows) {
        on->SetValue(row.value);
        EXPECT_EQ(PopUp(), row.shown) << row.value;
    }
}

// Missing objects leave visible items and fail the link; items outside a menu and a popup inside
// another fail their element, and the elements around them carry on where they were.
TEST_F(SkinMenus, MisplacedElementsFailAndLeaveTheEnclosingMenuCurrent)
{
    EXPECT_FALSE(Build(R"(<SKIN><POPUP_MENU id="menu">
        <MENU_ITEM name="A"><POPUP_MENU id="inner"/><MENU_ITEM name="B"/></MENU_ITEM>
        <POPUP_MENU id="nested"/>
        <MENU_ITEM name="C" action_id="nothing" checked_param_id="nowhere"/>
    </POPUP_MENU><MENU_SEPARATOR/><MENU_ITEM name="D"/></SKIN>)"));
    EXPECT_TRUE(Logged(kMessageError, "Cannot instantiate a popup menu within another"));
    EXPECT_TRUE(Logged(kMessageError, "Cannot instantiate a menu item outside of a menu"));
    EXPECT_TRUE(Logged(kMessageError, "nothing: Unknown identifier (object does not exist)."));
    EXPECT_TRUE(Logged(kMessageError, "nowhere: Unknown identifier (object does not exist)."));
    EXPECT_EQ(PopUp(), "A[B] Action Not Found");
}

TEST(CPopupMenuWidget, APopupMenuNeverOpenedInAParentShowsNothing)
{
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::AppEngine::CPopupMenuWidget widget;
    widget.GetMenu().AddItem("Item", nullptr);
    widget.Popup();
    EXPECT_TRUE(driver.GetMenus().GetShown().empty());
}
