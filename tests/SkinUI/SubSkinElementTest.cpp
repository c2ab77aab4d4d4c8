/*
 * Runs a skin window on the headless driver and checks the sub-skins embedded in it: how they
 * load, reload, share or hide names, fail, nest and save their state. A test writes its skin files
 * into a temporary folder, calls Show to load main.xml around them, and then changes properties
 * through the window's model. Changes to a source take effect only when the driver is pumped, so a
 * test pumps before it looks at pixels, load flags or message boxes. The second fixture builds on
 * the first, adding a sub-skin parameter that is persistent, and follows its value through a
 * source change, a save and a restore.
 */
#include "Zorvik/Containers/I2WaysIterator.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"
#include "Zorvik/SkinEngine/UI/CGUISubSkinLightWidget.h"
#include "Zorvik/SkinEngine/UI/CSubSkinPersistentData.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "BmpFile.h"
#include "GUI/TestWidget.h"
#include "NotificationCounter.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/ShownBoxes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Zorvik::AppEngine::CGUISubSkinLightWidget;

namespace {

// A skin window whose skin files embed sub-skins written by the test. The window's model holds
// "gain" (0 to 1) and its own "alive" and "window.loaded"; knobs are film strips of two 10 x 10
// frames, red then blue. The window's own report is off: the boxes shown are the sub-skins'.
class SubSkinElement : public ::testing::Test {
protected:
    SubSkinElement()
    {
        // The class has to be registered before CreateWindowEx can create a window by its name;
        // the destructor undoes the two in reverse.
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
        skin.SetReportLoadingMessages(false);
        // The properties the tests reach, as a skin naming them would.
        for (const char* name : {"s.src", "s.innerBRENZ", "s.loaded", "b.src", "c.src", "w.content.loaded"})
            Model().GetUsedNames()->AddName(name);
        // Only the maximum is set here. These objects belong to the window's model, so a test can
        // tell whether a sub-skin resolves a name to the same object or to one of its own.
        for (const char* name : {"gain", "alive", "window.loaded"}) {
            auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
            param->GetWritableInfo().SetMax(1.0);
            Model().AddCaptureParam(name, param, nullptr, true);
        }
        std::vector<std::uint8_t> rows; // bottom up: the blue frame, then the red one
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 10; ++x)
                rows.insert(rows.end(), {std::uint8_t(y < 10 ? 255 : 0), 0, std::uint8_t(y < 10 ? 0 : 255)});
            // Bitmap rows are padded to a multiple of four bytes: 10 pixels take 30 bytes, and two
            // zeros make 32.
            rows.insert(rows.end(), {0, 0});
        }
        strip = folder.WriteFile("knob.bmp", Zorvik::Tests::MakeBmpFile(10, 20, 24, rows));
    }
    ~SubSkinElement() override
    {
        // The skin's window goes before its parent, and the class is unregistered last, once no
        // window made from it is left.
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // The root argument replaces the opening tag only, so it must open a SKIN element: the closing
    // tag is fixed.
    std::string Write(const std::string& name, const std::string& content, const std::string& root = "<SKIN>")
    {
        return folder.WriteFile(name, root + content + "</SKIN>");
    }
    std::string Knob(const std::string& param = "gain")
    {
        return "<IMAGE_PARAM_KNOB param_id=\"" + param + "\" image=\"" + strip + "\"/>";
    }
    // Loads the window's skin and shows it.
    bool Show(const std::string& content)
    {
        const std::string path = Write("main.xml", content, "<SKIN background_color=\"#808080\">");
        // The window is created only if the load succeeded. The result speaks for the window's own
        // skin: it stays true when an embedded sub-skin is missing or broken, which is why tests
        // check IsLoaded and Reports separately.
        const bool loaded = skin.LoadSkin(path.c_str(), 1.0) && skin.CreateInWindow(top);
        driver.PumpUntilIdle();
        return loaded;
    }
    Zorvik::AppEngine::ISkinModel& Model() { return skin.GetSkinData().GetModel(); }
    Zorvik::DataModel::Objects::ICaptureParam* Param(const char* name)
    {
        return Model().GetObjects()->GetParam(name, false);
    }
    Zorvik::DataModel::Objects::IConstCaptureParam* Loaded(const char* name)
    {
        return Model().GetObjects()->GetConstParam(name, false);
    }
    Zorvik::DataModel::Objects::ICaptureString* String(const char* name)
    {
        return Model().GetObjects()->GetString(name, false);
    }
    // The sub-skins of the window's skin in document order, nested ones after their parent.
    std::vector<CGUISubSkinLightWidget*> SubSkins() { return SubSkinsIn(*skin.GetLightWidget()); }
    // Walks depth first and descends into every child, not just into sub-skins, so one placed
    // inside a ROW is found too. The widget passed in is itself never part of the result.
    static std::vector<CGUISubSkinLightWidget*> SubSkinsIn(Zorvik::GUI::ILightWidget& widget)
    {
        std::vector<CGUISubSkinLightWidget*> found;
        // The iterator is handed over as a raw pointer, and the unique_ptr frees it at the end of
        // each level of the recursion.
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> child(
            widget.CreateChildrenIterator());
        for (child->MoveToBegin(); !child->IsAtEnd(); child->MoveNext()) {
            if (auto* subSkin = dynamic_cast<CGUISubSkinLightWidget*>(child->GetItem()))
                found.push_back(subSkin);
            for (CGUISubSkinLightWidget* inner : SubSkinsIn(*child->GetItem()))
                found.push_back(inner);
        }
        return found;
    }
    // The mask drops the top byte, so that results compare directly with 0xRRGGBB values.
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(skin.GetSystemObject(), x, y) & 0xFFFFFF; }
    // This is a running total for the test and not the number since the last call; an unchanged
    // count means that nothing new was reported.
    std::size_t Reports() { return driver.GetMessageBoxes().GetShown().size(); }

    // Declared first, so it is constructed before the constructor body creates windows and is
    // destroyed after the skin and the other members.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    std::string strip;
    Zorvik::AppEngine::CGUISkinWidget skin;
};

TEST_F(SubSkinElement, ASubSkinKnobTurnsTheEnclosingParameterAndTheSkinsOwnNamesStayItsOwn)
{
    // The widget names "alive" and "window.loaded" as drag and drop names; a drop target without
    // ids looks neither up.
    Write("sub.xml", Knob() + "<WIDGET drop_target_ids=\"\" dropped_file_name_string_ids=\"window.loaded\"/>");
    ASSERT_TRUE(Show("<BRENZ_WIDGET id=\"s\" src=\"sub.xml\"/>"));
    EXPECT_EQ(Reports(), 0u);
    const std::vector<CGUISubSkinLightWidget*> subSkins = SubSkins();
    ASSERT_EQ(subSkins.size(), 1u);
    CGUISubSkinLightWidget& subSkin = *subSkins[0];
    EXPECT_TRUE(subSkin.IsLoaded());
    EXPECT_FALSE(subSkin.IsInline());
    ASSERT_NE(Loaded("s.loaded"), nullptr);
    EXPECT_EQ(Loaded("s.loaded")->GetValue(), 1.0);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);

    // With two frames, the value 1.0 selects the second one, so the pixel turns from red to blue.
    Param("gain")->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);

    const auto* inner = std::as_const(subSkin.GetModel()).GetObjects();
    // The pointers are compared, not the values: "gain" must be the very same object in both
    // models, while the names in the loop below must lead to different ones.
    EXPECT_EQ(inner->GetObject("gain", false), Model().GetObjects()->GetObject("gain", false));
    for (const char* own : {"alive", "window.loaded"})
        EXPECT_NE(inner->GetObject(own, false), Model().GetObjects()->GetObject(own, false)) << own;
}

TEST_F(SubSkinElement, ANamedEnclosingModelIsReachedThroughItsName)
{
    Write("sub.xml", Knob("main.gain"));
    ASSERT_TRUE(Show("<MODEL id=\"main\"/><BRENZ_WIDGET src=\"sub.xml\"/>"));
    EXPECT_EQ(Reports(), 0u);
    Param("gain")->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
}

TEST_F(SubSkinElement, SourcesAreComparedAsFilesOrAsTexts)
{
    const std::string path = Write("sub.xml", Knob());
    ASSERT_TRUE(Show("<BRENZ_WIDGET id=\"s\" src=\"" + path + "\"/>"));
    CGUISubSkinLightWidget& subSkin = *SubSkins().at(0);
    // Attached after Show, so the first load is not counted.
    CNotificationCounter loads;
    subSkin.GetLoadedChangedEvent()->AddListener(&loads);

    std::string backslashed = path;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    String("s.src")->SetValue(backslashed.c_str());
    driver.PumpUntilIdle();
    EXPECT_EQ(loads.count, 0) << "the same file";

    // The text equals the current src, yet it is now taken as skin text and not as a file name.
    // The loaded skin is dropped, which is the single notification, and the failed parse gives the
    // single report.
    String("s.innerBRENZ")->SetValue(path.c_str());
    driver.PumpUntilIdle();
    EXPECT_TRUE(subSkin.IsInline());
    EXPECT_EQ(loads.count, 1) << "unloaded, and not loaded again: a path is no skin text";
    EXPECT_FALSE(subSkin.IsLoaded());
    EXPECT_EQ(Reports(), 1u);
    // The counter is a local while the sub-skin lives until the fixture is torn down, so it has to
    // be detached before it goes out of scope.
    subSkin.GetLoadedChangedEvent()->RemoveListener(&loads);
}

TEST_F(SubSkinElement, AMissingFileIsReportedOnceAndOnlyWhenTheElementNamesIt)
{
    ASSERT_TRUE(Show("<BRENZ_WIDGET id=\"a\" src=\"missing.xml\"/><BRENZ_WIDGET id=\"b\" src=\"sub.xml\"/>"
                     "<BRENZ_WIDGET id=\"c\"/>"));
    EXPECT_EQ(Reports(), 2u) << "a's missing file, and b's";

    // Not loaded, its model running: the reload waits for the model's next tick.
    Write("sub.xml", Knob());
    // This file does not exist either. Writing it only prompts another attempt, which falls back
    // to the declared sub.xml, written just above.
    String("b.src")->SetValue("gone.xml");
    driver.PumpUntilIdle();
    EXPECT_FALSE(SubSkins().at(1)->IsLoaded());
    // Pumping alone left the element unloaded; the clock has to move for the model to tick and the
    // reload to run.
    driver.AdvanceClock(100);
    driver.PumpUntilIdle();
    EXPECT_TRUE(SubSkins().at(1)->IsLoaded()) << "the declared file loaded in place of the missing one";
    EXPECT_EQ(Reports(), 2u);

    String("c.src")->SetValue("gone.xml");
    driver.AdvanceClock(100);
    driver.PumpUntilIdle();
    EXPECT_FALSE(SubSkins().at(2)->IsLoaded());
    EXPECT_EQ(Reports(), 2u) << "nothing declared, nothing reported";
}

TEST_F(SubSkinElement, BrokenSkinTextIsReportedAsInnerTextAndShowsNothing)
{
    // The entities decode to a SKIN whose ROW is never closed. The enclosing file stays well
    // formed, so Show succeeds and only the inner text fails.
    ASSERT_TRUE(Show("<BRENZ_WIDGET innerBRENZ=\"&lt;SKIN&gt;&lt;ROW&gt;&lt;/SKIN&gt;\"/>" + Knob()));
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(CountShown(driver, "innerBRENZ"), 1u);
    EXPECT_FALSE(SubSkins().at(0)->IsLoaded());
}

TEST_F(SubSkinElement, AWrittenSourceReloadsAtTheNextPumpKeepingTheValues)
{
    const std::string model = "<MODEL><PARAM id=\"inner\" max=\"1\" persistent=\"true\"/></MODEL>";
    Write("one.xml", model + Knob("inner"));
    // The 20 pixel high widget pushes the knob down to y = 20, so a pixel at y = 25 proves that
    // the second file is the one shown.
    Write("two.xml", model + "<WIDGET width=\"20\" height=\"20\"/>" + Knob("inner"));
    ASSERT_TRUE(Show("<BRENZ_WIDGET id=\"s\" src=\"one.xml\"/>"));
    CGUISubSkinLightWidget& subSkin = *SubSkins().at(0);
    subSkin.GetModel().GetObjects()->GetParam("inner", false)->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);

    String("s.src")->SetValue("two.xml");
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu) << "not before the pump";
    driver.PumpUntilIdle();
    EXPECT_TRUE(subSkin.IsLoaded());
    EXPECT_EQ(Pixel(5, 25), 0x0000FFu) << "the new skin, with the value of the old one";
}

TEST_F(SubSkinElement, ASkinEmbeddingItselfIsRefusedOnceAndTheRestLoads)
{
    // One cycle is direct and the other passes through two files. Each is cut where a file would
    // appear inside itself, giving one report per cycle.
    Write("self.xml", "<BRENZ_WIDGET src=\"self.xml\"/>" + Knob());
    Write("a.xml", "<BRENZ_WIDGET src=\"b.xml\"/>");
    Write("b.xml", "<BRENZ_WIDGET src=\"a.xml\"/>" + Knob());
    ASSERT_TRUE(Show("<ROW><BRENZ_WIDGET src=\"self.xml\"/><BRENZ_WIDGET src=\"a.xml\"/></ROW>"));
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(CountShown(driver, "embeds itself"), 2u);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u) << "self.xml's knob, loaded once";
    // The first knob is 10 pixels wide, so x = 15 falls in the second element of the row.
    EXPECT_EQ(Pixel(15, 5), 0xFF0000u) << "b's knob";
}

TEST_F(SubSkinElement, SubSkinsNestNoDeeperThanSixteen)
{
    // The chain is longer than the limit, and level19 names a file that is never written. A single
    // report therefore also shows that loading stopped before the end of the chain.
    for (int level = 0; level < 20; ++level)
        Write("level" + std::to_string(level) + ".xml",
              "<BRENZ_WIDGET src=\"level" + std::to_string(level + 1) + ".xml\"/>");
    ASSERT_TRUE(Show("<BRENZ_WIDGET src=\"level0.xml\"/>"));
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(CountShown(driver, "level16.xml: sub-skins nested more than 16 deep"), 1u);
    // The elements for level0 to level15 load, which makes 16; the one for level16 exists but is
    // refused, which makes 17.
    EXPECT_EQ(SubSkins().size(), 17u);
}

TEST_F(SubSkinElement, ASubSkinWindowShowsItsContentWithTheWindow)
{
    Write("sub.xml", Knob());
    ASSERT_TRUE(Show("<BRENZ_WINDOW id=\"w\" src=\"sub.xml\" visible=\"true\"/>"));
    EXPECT_EQ(Reports(), 0u);
    ASSERT_NE(Loaded("w.content.loaded"), nullptr);
    EXPECT_EQ(Loaded("w.content.loaded")->GetValue(), 1.0);
}

} // namespace

namespace {

using Zorvik::AppEngine::CSubSkinPersistentData;

// Sub-skins with a model of their own: "inner" (0 to 1) is persistent there and turns the knob.
class PersistentSubSkin : public SubSkinElement {
protected:
    // The base constructor has already run, so the folder and the strip that Write and Knob need
    // are ready.
    PersistentSubSkin()
    {
        const std::string model = "<MODEL><PARAM id=\"inner\" max=\"1\" persistent=\"true\"/></MODEL>";
        Write("one.xml", model + Knob("inner"));
        Write("two.xml", model + "<WIDGET width=\"20\" height=\"20\"/>" + Knob("inner"));
    }

    Zorvik::DataModel::Objects::ICaptureCustomProperty* Data(Zorvik::AppEngine::CGUISkinWidget& window)
    {
        return window.GetSkinData().GetModel().GetObjects()->GetCustomProperty("s.persistent_data", false);
    }
    static double Inner(const CSubSkinPersistentData& data)
    {
        for (const auto& param : data.GetState().GetParams())
            if (std::string(param.GetName()) == "inner")
                return param.GetValue();
        // Lies outside the parameter's range of 0 to 1, so a missing "inner" cannot pass for a
        // real value.
        return -1.0;
    }
    // The result is dereferenced without a check, so the value passed must hold sub-skin data.
    static const CSubSkinPersistentData& AsData(const Zorvik::DataModel::Objects::IDynamicPropertyValue& value)
    {
        return *static_cast<const CSubSkinPersistentData*>(value.GetInterface(CSubSkinPersistentData::ClassGUID));
    }
};

TEST_F(PersistentSubSkin, TheValueFollowsTheSubSkinAndComesBackInAFreshWindow)
{
    ASSERT_TRUE(Show("<BRENZ_WIDGET id=\"s\" src=\"one.xml\" persistent=\"true\"/>"));
    auto* data = Data(skin);
    ASSERT_NE(data, nullptr) << "published though the skin does not name it";
    // Moves away from the source declared in main.xml, so that finding two.xml after the restore
    // can only come from the saved data.
    String("s.src")->SetValue("two.xml");
    driver.PumpUntilIdle();
    CGUISubSkinLightWidget& subSkin = *SubSkins().at(0);
    subSkin.GetModel().GetObjects()->GetParam("inner", false)->SetValue(1.0);
    EXPECT_EQ(Inner(AsData(data->GetValue())), 1.0) << "the knob's value is in the next value";
    EXPECT_STREQ(AsData(data->GetValue()).GetSource(), "two.xml");

    Zorvik::Serialization::CXmlDataObject document("Root", 0);
    ASSERT_TRUE(skin.SerializeTo(document));
    char* text = nullptr;
    ASSERT_TRUE(document.SaveToText(&text));
    const std::string saved(text);
    // SaveToText leaves the buffer to the caller, who frees it with delete[] once the text is
    // copied.
    delete[] text;
    for (const char* key : {"srcType", "src", "state", "two.xml"})
        EXPECT_NE(saved.find(key), std::string::npos) << key << " in " << saved;

    skin.DestroySystemObject();
    skin.Unload();
    Zorvik::AppEngine::CGUISkinWidget restored;
    restored.SetReportLoadingMessages(false);
    // The saved state is read before the skin is loaded, and the load then applies it: the
    // sub-skin opens with two.xml although main.xml still declares one.xml.
    ASSERT_TRUE(restored.DeSerializeFrom(document));
    ASSERT_TRUE(restored.LoadSkin(folder.PathOf("main.xml").c_str(), 1.0));
    ASSERT_TRUE(restored.CreateInWindow(top));
    driver.PumpUntilIdle();
    std::vector<CGUISubSkinLightWidget*> shown = SubSkinsIn(*restored.GetLightWidget());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_STREQ(shown[0]->GetSource(), "two.xml");
    EXPECT_EQ(driver.GetWindowPixel(restored.GetSystemObject(), 5, 25) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Reports(), 0u);
    // This window is a child of the fixture's top window, so it is destroyed here, before the
    // fixture destroys its parent.
    restored.DestroySystemObject();
}

TEST_F(PersistentSubSkin, AValueWithTheCurrentSourceAppliesItsStateWithoutReloading)
{
    ASSERT_TRUE(Show("<BRENZ_WIDGET id=\"s\" src=\"one.xml\" persistent=\"true\"/>"));
    auto* data = Data(skin);
    ASSERT_NE(data, nullptr);
    CGUISubSkinLightWidget& subSkin = *SubSkins().at(0);
    auto* inner = subSkin.GetModel().GetObjects()->GetParam("inner", false);
    // The clone keeps the state with "inner" at 0 while the live property moves on to 1 in the
    // next line.
    const std::unique_ptr<Zorvik::DataModel::Objects::IDynamicPropertyValue> atZero(data->GetValue().Clone());
    inner->SetValue(1.0);
    CNotificationCounter changes;
    // Attached after "inner" was set to 1.0, so the count covers only what SetValue on the data
    // causes.
    data->GetValueChangedEvent()->AddListener(&changes);
    CNotificationCounter loads;
    subSkin.GetLoadedChangedEvent()->AddListener(&loads);

    data->SetValue(*atZero);
    driver.PumpUntilIdle();
    EXPECT_EQ(loads.count, 0);
    EXPECT_EQ(inner->GetValue(), 0.0);
    EXPECT_EQ(changes.count, 0) << "applying is no change of the user's";
    // A direct change is counted, which shows that the listener still works and that the zero
    // above was not due to a dead event.
    inner->SetValue(1.0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(Inner(AsData(data->GetValue())), 1.0);
    subSkin.GetLoadedChangedEvent()->RemoveListener(&loads);
    data->GetValueChangedEvent()->RemoveListener(&changes);
}

} // namespace
