#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik;

namespace {

// A skin window whose skins get their script engines as the product's do, over a "gain" of the
// host's model.
class SkinWidgetScripts : public ::testing::Test {
protected:
    SkinWidgetScripts()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
        gain = new DataModel::Objects::CCaptureParam;
        gain->GetWritableInfo().SetMax(1.0);
        Model().AddCaptureParam("gain", gain, nullptr, true);
        Model().GetUsedNames()->AddName("menu.Popup");
        skin.SetReportLoadingMessages(false);
    }
    ~SkinWidgetScripts() override
    {
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
        AppEngine::SetDefaultScriptEngineFactory(previousEngines);
    }

    AppEngine::ISkinModel& Model() { return skin.GetSkinData().GetModel(); }

    std::string Messages()
    {
        std::string text;
        for (int i = 0; i < skin.GetLoadLog().GetMessageCount(); ++i)
            text += std::string("\n") + skin.GetLoadLog().GetMessageAt(i)->text.GetString();
        return text;
    }

    bool Load(const std::string& content)
    {
        const std::string path = folder.WriteFile("skin.xml", "<SKIN>" + content + "</SKIN>");
        return skin.LoadSkin(path.c_str(), 1.0);
    }

    AppEngine::IAppScriptEngineFactory* previousEngines = AppEngine::GetDefaultScriptEngineFactory();
    // Before the window: its model factory takes the engine factory when it is made.
    bool registered = (AppEngineAngelScript::RegisterSkinScripting(), true);
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    AppEngine::CGUISkinWidget skin;
    DataModel::Objects::CCaptureParam* gain = nullptr;
};

TEST_F(SkinWidgetScripts, AMenuItemsScriptActionChangesAParameter)
{
    ASSERT_TRUE(Load(R"(<ACTION id="bump" type="Script" script="gain = 0.5;" requires="gain"/>
        <POPUP_MENU id="menu"><MENU_ITEM name="Bump" action_id="bump"/></POPUP_MENU>)"))
        << Messages();
    DataModel::Objects::IConstAction* popup = Model().GetObjects()->GetAction("menu.Popup", false);
    ASSERT_NE(popup, nullptr);
    driver.GetMenus().AddChoice({0});
    popup->Execute();
    EXPECT_EQ(gain->GetValue(), 0.5);
}

TEST_F(SkinWidgetScripts, AValueChangedScriptSeesItsParameterAsThis)
{
    ASSERT_TRUE(Load(R"(<PARAM id="level" max="1" on_value_changed_script="gain = half(this);"/>
        <SCRIPT script="double half(double x) { return x / 2; }" requires="gain;level"/>)"))
        << Messages();
    auto* level = Model().GetObjects()->GetParam("level", false);
    ASSERT_NE(level, nullptr);
    level->SetValue(0.5);
    EXPECT_EQ(gain->GetValue(), 0.25);
}

TEST_F(SkinWidgetScripts, ACollectionGrownAtRunTimeGivesScriptsItsNewElements)
{
    Model().GetUsedNames()->AddName("fill");
    ASSERT_TRUE(Load(R"(<COLLECTION id="voices" count="1" max_count="4" exposed="true">
            <PARAM id="$item_id$.level" max="1" exposed="true"/>
        </COLLECTION>
        <ACTION id="fill" type="Script" script="voices[1].level = 0.5;"/>)"))
        << Messages();
    auto* fill = Model().GetObjects()->GetAction("fill", false);
    ASSERT_NE(fill, nullptr);
    fill->Execute();
    auto* voices = Runtime::InterfaceOf<DataModel::ICollection>(Model().GetObjects()->GetObject("voices", false));
    ASSERT_NE(voices, nullptr);
    voices->SetCount(2);
    fill->Execute();
    auto* level = Model().GetObjects()->GetParam("voices[1].level", false);
    ASSERT_NE(level, nullptr) << Messages();
    EXPECT_EQ(level->GetValue(), 0.5);
}

// The skin's close builds its model, once, with what the MODEL section declared and what
// follows it.
TEST_F(SkinWidgetScripts, AModelSectionInASkinIsBuiltOnceWithTheSkin)
{
    Model().GetUsedNames()->AddName("alive");
    ASSERT_TRUE(Load(R"(<MODEL><PARAM id="level" max="1" on_value_changed_script="gain = half(this);"/>
            <SCRIPT script="double half(double x) { return x / 2; }" requires="gain;level"/>
            <PARAM_LINK from="level" to="echo"/></MODEL>
        <PARAM id="echo" max="1"/>
        <ACTION id="bump" type="Script" script="level = 0.5;" requires="level"/>
        <POPUP_MENU id="menu"><MENU_ITEM name="Bump" action_id="bump"/></POPUP_MENU>)"))
        << Messages();
    EXPECT_EQ(Messages().find("rror"), std::string::npos) << Messages();
    DataModel::Objects::IConstAction* popup = Model().GetObjects()->GetAction("menu.Popup", false);
    ASSERT_NE(popup, nullptr);
    driver.GetMenus().AddChoice({0});
    popup->Execute();
    EXPECT_EQ(gain->GetValue(), 0.25);
    auto* echo = Model().GetObjects()->GetParam("echo", false);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->GetValue(), 0.5);
}

TEST_F(SkinWidgetScripts, ASkinWithoutScriptsMakesNoEngine)
{
    ASSERT_TRUE(Load(R"(<PARAM id="level" max="1"/>)")) << Messages();
    EXPECT_EQ(Model().FindScriptEngine(), nullptr);
}

} // namespace
