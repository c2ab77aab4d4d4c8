/*
 * Loads whole skin files into a skin window on the headless platform and checks what their scripts
 * do to the model and what is reported about them. Load wraps the markup, writes it to a temporary
 * file and has the widget read it. Tests then fetch actions and parameters from the model, trigger
 * them and look at the values that follow, often that of the host's gain. The error tests take the
 * place named in a report and look it up in the text that was written. The scripting factory has
 * to be registered before the widget is constructed.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/Core/IMessageLog.h"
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
#include "SkinPlaces.h"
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
        // The tests fetch this action from the model after loading, so its id is entered among the
        // used names beforehand.
        Model().GetUsedNames()->AddName("menu.Popup");
        skin.SetReportLoadingMessages(false);
    }
    // The skin gives up its system object before the window and the window class go. The default
    // factory is shared by the whole process, so the earlier one is put back for the tests that
    // follow.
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
        text = "<SKIN>" + content + "</SKIN>";
        path = folder.WriteFile("skin.xml", text);
        return skin.LoadSkin(path.c_str(), 1.0);
    }

    // Members are initialised in order of declaration, so this must stay ahead of the registration
    // below. Otherwise it would hold the scripting factory, and the destructor would restore that
    // one.
    AppEngine::IAppScriptEngineFactory* previousEngines = AppEngine::GetDefaultScriptEngineFactory();
    // Before the window: its model factory takes the engine factory when it is made.
    bool registered = (AppEngineAngelScript::RegisterSkinScripting(), true);
    // Declared ahead of the window and the skin, so it exists before them and outlives them.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    std::string text;
    std::string path;
    AppEngine::CGUISkinWidget skin;
    DataModel::Objects::CCaptureParam* gain = nullptr;
};

// The way from menu to value: the popup action opens the menu, the prepared choice picks its item,
// the item's action_id leads to bump, and the script of bump sets gain.
TEST_F(SkinWidgetScripts, AMenuItemsScriptActionChangesAParameter)
{
    ASSERT_TRUE(Load(R"(<ACTION id="bump" type="Script" script="gain = 0.5;" requires="gain"/>
        <POPUP_MENU id="menu"><MENU_ITEM name="Bump" action_id="bump"/></POPUP_MENU>)"))
        << Messages();
    DataModel::Objects::IConstAction* popup = Model().GetObjects()->GetAction("menu.Popup", false);
    ASSERT_NE(popup, nullptr);
    // The choice is queued before the menu opens, since Execute comes back only with the choice
    // made; {0} is the first item.
    driver.GetMenus().AddChoice({0});
    popup->Execute();
    EXPECT_EQ(gain->GetValue(), 0.5);
}

TEST_F(SkinWidgetScripts, AValueChangedScriptSeesItsParameterAsThis)
{
    // The function half is defined after the parameter whose script calls it, so scripts cannot be
    // compiled one by one as their elements are read.
    ASSERT_TRUE(Load(R"(<PARAM id="level" max="1" on_value_changed_script="gain = half(this);"/>
        <SCRIPT script="double half(double x) { return x / 2; }" requires="gain;level"/>)"))
        << Messages();
    auto* level = Model().GetObjects()->GetParam("level", false);
    ASSERT_NE(level, nullptr);
    // Setting the value runs the script at once, with level in place of the word: half(0.5) gives
    // 0.25.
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
    // At this point the collection has one element, so voices[1] does not exist. The same action,
    // not loaded again, has to work after the growth.
    fill->Execute();
    auto* voices = Runtime::InterfaceOf<DataModel::ICollection>(Model().GetObjects()->GetObject("voices", false));
    ASSERT_NE(voices, nullptr);
    // The second element brings its own parameter from the $item_id$ pattern, here
    // voices[1].level.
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
    // A load can succeed and still leave messages; "rror" matches both "Error" and "error".
    EXPECT_EQ(Messages().find("rror"), std::string::npos) << Messages();
    DataModel::Objects::IConstAction* popup = Model().GetObjects()->GetAction("menu.Popup", false);
    ASSERT_NE(popup, nullptr);
    driver.GetMenus().AddChoice({0});
    popup->Execute();
    // One menu choice sets off the whole chain: bump sets level to 0.5, the script of level sets
    // gain to half of that, 0.25, and the link carries 0.5 on to echo, which is declared only
    // after the MODEL section.
    EXPECT_EQ(gain->GetValue(), 0.25);
    auto* echo = Model().GetObjects()->GetParam("echo", false);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->GetValue(), 0.5);
}

TEST_F(SkinWidgetScripts, ASkinWithoutScriptsMakesNoEngine)
{
    ASSERT_TRUE(Load(R"(<PARAM id="level" max="1"/>)")) << Messages();
    // The skin has a parameter but no script, so loading it must leave the model without an
    // engine.
    EXPECT_EQ(Model().FindScriptEngine(), nullptr);
}

// A script's error is told at its character in the skin's file, whatever the script's own
// lines, the references written in it and what its "this" stands for.
TEST_F(SkinWidgetScripts, ScriptErrorsNameTheirCharacterInTheSkinFile)
{
    // Each row makes the compiled text differ from the file. In the second, the four characters
    // &lt; become one. In the third, each "this" becomes "level", one character longer, so the
    // unknown name lies two characters further right in the compiled script than in the file.
    const struct {
        const char* what;
        std::string content;
        // The name the error is about, where its place must be.
        const char* name;
    } rows[] = {
        {"a SCRIPT on one line", "\n  <SCRIPT script=\"void f() { int x = 1; x = undefined_thing; }\"/>", "undefined_thing"},
        {"a SCRIPT over lines with a reference",
         "\n<SCRIPT script=\"\n  bool less(int a, int b) { return a &lt; b; }\n  void g() { int y = missing_name; }\"/>",
         "missing_name"},
        {"a value-changed script whose this stands for a longer id",
         "\n<PARAM id=\"level\" max=\"1\" exposed=\"true\" on_value_changed_script=\"gain = this + this + missing_too;\"/>",
         "missing_too"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Load(row.content));
        // The report is made from the failed load here and can be read only afterwards.
        skin.ShowLoadFailure(nullptr, path.c_str());
        const std::string report = skin.GetLoadFailureText();
        const std::string place = Tests::FindPlaceInReport(report, std::string("No matching symbol '") + row.name + "'");
        // A result of 0 from rfind with position 0 means that the string starts with the given
        // words.
        EXPECT_EQ(place.rfind("skin.xml(", 0), 0u) << report;
        // By now text holds this row's file, so the place is looked up in exactly what was loaded.
        EXPECT_EQ(Tests::TextAtPlace(text, place).rfind(row.name, 0), 0u) << report;
    }
}

// An id in "requires" that names no object, or an object scripts cannot use by its name, is
// told at its place in the list; an object's own id stands for its members too.
TEST_F(SkinWidgetScripts, RequiredIdsScriptsCannotUseAreWarningsAtTheirPlace)
{
    // The fixture turns the reporting off; this test needs it on, because it reads the warnings
    // from the message box.
    skin.SetReportLoadingMessages(true);
    ASSERT_TRUE(Load("\n<PARAM id=\"eq.low\" max=\"1\" exposed=\"true\"/><PARAM id=\"my-param\" max=\"1\" exposed=\"true\"/>\n"
                     "<ACTION id=\"bump\" type=\"Script\" script=\"gain = 0.5;\"\n"
                     "        requires=\"gain;peak_label;eq;my-param\"/>"));
    // Warnings do not make the load fail, and all of them come in a single box.
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    const std::string& report = shown.back().text;
    const struct {
        const char* words;
        // What the file's text must start with at the place reported for these words.
        const char* at;
    } rows[] = {
        {"requires: 'peak_label' names no object", "peak_label;eq;my-param\""},
        {"my-param is left out of the script view: \"my-param\" is no usable script name", "my-param\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Tests::TextAtPlace(text, Tests::FindPlaceInReport(report, row.words)).rfind(row.at, 0), 0u)
            << row.words << " in\n" << report;
    // The host's model has gain, and eq is the group around eq.low, so neither may be warned
    // about.
    EXPECT_EQ(report.find("'gain'"), std::string::npos) << report;
    EXPECT_EQ(report.find("'eq'"), std::string::npos) << report;
}

} // namespace
