/*
 * Loads whole skins into a window of the headless platform to check that the action types named in
 * skin XML are built and that a menu item can run one. The fixture writes the markup to a
 * temporary file, loads it and creates the skin in a top window; the tests then look objects up by
 * id. Menu choices and dialog answers are queued on the driver before the action runs, since
 * nobody is there to give them.
 */
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Skins loaded into a skin window: its builder knows the GUI action types.
class GUIActionsSkinTest : public ::testing::Test {
protected:
    GUIActionsSkinTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
    }
    ~GUIActionsSkinTest() override
    {
        // The skin and its own window go first, then the parent window, and the class last, when
        // its window is gone.
        skin.Unload();
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Callers pass only what stands inside the root element. True needs both the load and the
    // creation in the window to succeed.
    bool Load(const std::string& content)
    {
        const std::string path = folder.WriteFile("skin.xml", "<SKIN>" + content + "</SKIN>");
        return skin.LoadSkin(path.c_str(), 1.0) && skin.CreateInWindow(top);
    }
    // The loading reports shown.
    std::string Reports()
    {
        std::string text;
        for (const auto& box : driver.GetMessageBoxes().GetShown())
            text += box.text + "\n";
        return text;
    }
    Zorvik::AppEngine::IAppObjectsDictionary& Objects() { return *skin.GetSkinData().GetModel().GetObjects(); }

    // Declared first, so that it is built before the window and the skin and destroyed after them.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    Zorvik::AppEngine::CGUISkinWidget skin;
};

TEST_F(GUIActionsSkinTest, EveryGUIActionTypeIsKnown)
{
    ASSERT_TRUE(Load(R"(<MODEL>
        <ACTION id="a" type="DisplayFileOpenDialog"/><ACTION id="b" type="DisplayFileSaveDialog"/>
        <ACTION id="c" type="DisplayFolderSelectDialog"/><ACTION id="d" type="DisplayMessageBox"/>
        <ACTION id="e" type="OpenUrl"/><ACTION id="f" type="OpenDirectory"/></MODEL>
        <POPUP_MENU id="menu"><MENU_ITEM name="A" action_id="a"/><MENU_ITEM name="B" action_id="b"/>
        <MENU_ITEM name="C" action_id="c"/><MENU_ITEM name="D" action_id="d"/><MENU_ITEM name="E" action_id="e"/>
        <MENU_ITEM name="F" action_id="f"/></POPUP_MENU>)"));
    EXPECT_EQ(Reports(), "");
    for (const char* id : {"a", "b", "c", "d", "e", "f"})
        EXPECT_NE(Objects().GetAction(id, false), nullptr) << id;
}

TEST_F(GUIActionsSkinTest, AMenuItemRunsTheSaveDialogIntoTheSkinsString)
{
    const std::string presets = folder.PathOf("presets");
    ASSERT_TRUE(Load(R"(<MODEL><STRING id="file"/>
        <ACTION id="save" type="DisplayFileSaveDialog" file_path_string_id="file" file_types="*.preset"
                root_path=")" + presets + R"("/></MODEL>
        <POPUP_MENU id="menu"><MENU_ITEM name="Save as" action_id="save"/></POPUP_MENU>
        <SYSTEM_ACTION_BUTTON action_id="menu.Popup"/>)"))
        << Reports();
    EXPECT_EQ(Reports(), "");
    driver.GetMenus().AddChoice({0});
    // The chosen path has no extension and lies below the root, so presets/mine/Warm ends up in
    // the string as mine/Warm.preset: relative to the root, with the extension of file_types.
    driver.GetFileDialogs().AddPath(presets + "/mine/Warm");
    auto* popup = Objects().GetAction("menu.Popup", false);
    ASSERT_NE(popup, nullptr);
    popup->Execute();
    const auto* file = Objects().GetConstString("file", false);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->GetValue(), "mine/Warm.preset");
    ASSERT_EQ(driver.GetFileDialogs().GetShown().size(), 1u);
    EXPECT_EQ(driver.GetFileDialogs().GetShown()[0].folderPath, presets) << "the root, made for the dialog";
}

} // namespace
