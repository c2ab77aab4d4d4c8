#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CPopupMenuWidget.h"

#include "GUI/FakeAction.h"
#include "NotificationCounter.h"
#include "SkinUI/MenuText.h"

#include <filesystem>
#include <fstream>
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
    static std::string Describe(Platform::HMENU menu) { return DescribeMenu(menu); }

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

// A file menu of the files below "Kits" in the home folder, with the strings "path" and "file"
// it writes; "kits" names its popup's properties.
class FileSelectMenu : public SkinMenus {
protected:
    FileSelectMenu()
    {
        for (const char* file : {"Kits/Warm.wav", "Kits/Old/Dusty.wav", "Kits/notes.txt"}) {
            const std::filesystem::path path = driver.GetHomeFolder() + "/" + file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path.string()) << "";
        }
        Zorvik::AppEngine::ISkinModel& model = host.GetSkinData().GetModel();
        for (const char* name : {"path", "file"})
            model.AddString(name, new Zorvik::DataModel::Objects::CCaptureString, nullptr, true);
        for (const char* name : {"kits.Popup", "kits.Refresh", "kits.selected_file_index", "kits.item_selected"})
            model.GetUsedNames()->AddName(name);
    }
    // The element, its folder and root the "Kits" folder.
    std::string Element(const std::string& attributes) const
    {
        const std::string kits = driver.GetHomeFolder() + "/Kits";
        return R"(<FILE_SELECT_MENU name="Kits" file_types="*.wav" file_path_string_id="path" )"
               R"(file_name_string_id="file" directories=")" +
               kits + R"(" root_path=")" + kits + R"(" )" + attributes + "/>";
    }
    const char* Text(const char* id)
    {
        return host.GetSkinData().GetModel().GetObjects()->GetString(id, false)->GetValue();
    }
    std::string PopUpKits()
    {
        driver.GetMenus().AddDismissal();
        Objects()->GetAction("kits.Popup", false)->Execute();
        return Describe(driver.GetMenus().GetShown().back().menu);
    }
    Zorvik::AppEngine::IAppObjectsDictionary* Objects() { return host.GetSkinData().GetModel().GetObjects(); }
};

// Its own popup lists nothing until ".Refresh" when the scan waits; a chosen file writes the
// strings and tells the skin, and so does a selection made through ".selected_file_index".
TEST_F(FileSelectMenu, APopupOfItsOwnListsAndSelectsFiles)
{
    ASSERT_TRUE(Build("<SKIN>" + Element(R"(id="kits" scan_on_load="false")") + "</SKIN>"));
    EXPECT_EQ(PopUpKits(), "");
    Objects()->GetAction("kits.Refresh", false)->Execute();
    EXPECT_EQ(PopUpKits(), "Old[Dusty] Warm");

    CNotificationCounter selected;
    Objects()->GetEventProvider("kits.item_selected", false)->AddListener(&selected);
    driver.GetMenus().AddChoice({1});
    Objects()->GetAction("kits.Popup", false)->Execute();
    EXPECT_STREQ(Text("path"), "Warm.wav");
    EXPECT_STREQ(Text("file"), "Warm");
    EXPECT_EQ(selected.count, 1);
    Zorvik::DataModel::Objects::ICaptureParam* index = Objects()->GetParam("kits.selected_file_index", false);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->GetValue(), 1.0);

    index->SetValue(0.0);
    EXPECT_STREQ(Text("path"), "Old/Dusty.wav");
    EXPECT_STREQ(Text("file"), "Dusty");
    EXPECT_EQ(selected.count, 2);
    EXPECT_EQ(PopUpKits(), "Old[Dusty*] Warm");
    Objects()->GetEventProvider("kits.item_selected", false)->RemoveListener(&selected);
}

// Inside a popup menu it is a sub-menu titled "name", listed at once and showing the file the
// path string names when the model is linked.
TEST_F(FileSelectMenu, InsideAMenuItIsASubMenu)
{
    host.GetSkinData().GetModel().GetObjects()->GetString("path", false)->SetValue("Warm.wav");
    ASSERT_TRUE(Build(R"(<SKIN><POPUP_MENU id="menu"><MENU_ITEM name="Run" action_id="run"/>)" + Element("") +
                      "</POPUP_MENU></SKIN>"));
    EXPECT_EQ(PopUp(), "Run Kits[Old[Dusty] Warm*]");
}

TEST(CPopupMenuWidget, APopupMenuNeverOpenedInAParentShowsNothing)
{
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::AppEngine::CPopupMenuWidget widget;
    widget.GetMenu().AddItem("Item", nullptr);
    widget.Popup();
    EXPECT_TRUE(driver.GetMenus().GetShown().empty());
}
