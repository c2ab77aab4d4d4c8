/*
 * Follows custom widgets made by a test factory through a skin's life: creation, placing,
 * connection to the model, mouse input and removal. Loading makes a widget twice, once in a
 * pre-parse that gathers used names and once in the main pass, so the expected counts often come
 * in pairs. One shared record collects what all these widgets did and keeps growing over several
 * loads. A factory must be registered before the load that uses its element, and the skin must be
 * shown before pixels or laid-out sizes are read. One test works on the UI factory directly in
 * order to read its log.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetWrapper.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"
#include "SkinUI/CTestCustomWidget.h"
#include "SkinUI/CTestSkinWidget.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Zorvik::AppEngine::CCustomWidgetWrapper;

// A skin window in a window of 300 x 200 with a "gain" parameter in its model, loading skins
// written by the test, with the test's custom widgets under "DIAL".
class CustomWidgetElement : public ::testing::Test {
protected:
    // The window class has to exist before the outer window can be created from it. Reporting is
    // switched off because some tests load skins that are meant to fail.
    CustomWidgetElement()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
        skin.SetReportLoadingMessages(false);
        skin.GetSkinData().GetModel().AddCaptureParam("gain", new Zorvik::DataModel::Objects::CCaptureParam, nullptr, true);
    }
    // Goes from the inside out: the skin's content, its window, the outer window, then the class,
    // which cannot be unregistered while a window of it exists.
    ~CustomWidgetElement() override
    {
        skin.Unload();
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // The assertion ends only this helper, so after a failed registration the test goes on and its
    // load shows the consequence.
    void Register(const char* name, const CTestCustomWidget::CSettings& settings = {})
    {
        ASSERT_TRUE(skin.AddCustomWidgetFactory(name, new CTestCustomWidgetFactory(record, settings), true));
    }
    // The grey background is what pixel checks see wherever no widget has drawn.
    bool Load(const std::string& content)
    {
        const std::string path = folder.WriteFile("skin.xml", "<SKIN background_color=\"#808080\">" + content + "</SKIN>");
        return skin.LoadSkin(path.c_str(), 1.0);
    }
    void Show()
    {
        ASSERT_TRUE(skin.CreateInWindow(top));
        driver.PumpUntilIdle();
    }
    // The mask drops the byte above the 24 colour bits, so results compare directly with values
    // such as 0xFF0000.
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(skin.GetSystemObject(), x, y) & 0xFFFFFF; }
    // The first custom widget's wrapper in the skin's tree, depth first.
    static CCustomWidgetWrapper* FindWrapper(Zorvik::GUI::ILightWidget* widget)
    {
        // The widget itself is tested before its children, so a parent wins over what is nested in
        // it. The argument must not be null, so a skin has to be loaded first.
        if (auto* wrapper = dynamic_cast<CCustomWidgetWrapper*>(widget))
            return wrapper;
        // The iterator is created for the caller, who has to free it; the smart pointer does so on
        // the early return too.
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> child(widget->CreateChildrenIterator());
        for (child->MoveToBegin(); !child->IsAtEnd(); child->MoveNext())
            if (auto* found = FindWrapper(child->GetItem()))
                return found;
        return nullptr;
    }
    CCustomWidgetWrapper* Wrapper() { return FindWrapper(skin.GetLightWidget()); }

    // Members are destroyed in reverse order. The driver therefore outlives the windows and the
    // skin, and the record outlives the skin whose widgets write to it.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    CCustomWidgetRecord record;
    Zorvik::AppEngine::CGUISkinWidget skin;
};

} // namespace

// The pre-parse makes a widget only to learn the ids it uses; the main pass's widget is placed
// where the element stands, drawn, connected once the model is linked and disconnected when the
// skin goes.
TEST_F(CustomWidgetElement, TheElementBuildsTheFactorysWidgetInPlace)
{
    Register("DIAL");
    ASSERT_TRUE(Load("<ROW><WIDGET width=\"10\" height=\"10\"/><DIAL objects=\"gain\"/></ROW>"));
    EXPECT_EQ(record.created, 2);
    EXPECT_EQ(record.destroyed, 1) << "the pre-parse's widget is gone";
    EXPECT_TRUE(skin.GetSkinData().GetModel().GetUsedNames()->HasName("gain")) << "what the pre-parse asked for is used";
    EXPECT_EQ(record.foundObjects, (std::vector<bool>{false, true})) << "nothing is found while pre-parsing";
    EXPECT_EQ(record.connectedWithLog, (std::vector<bool>{false, true})) << "it logs only once linked";
    ASSERT_NE(Wrapper(), nullptr);
    // Stops the test here if the count is wrong, because the two lines below index the list.
    ASSERT_EQ(record.notifiers.size(), 2u);
    EXPECT_NE(record.notifiers[0], nullptr) << "the pre-parse's own wrapper";
    EXPECT_EQ(record.notifiers[1], Wrapper());

    Show();
    EXPECT_EQ(Pixel(5, 5), 0x808080u);
    // The plain widget covers x from 0 to 9, so the custom one starts at 10. With 20 x 10 its last
    // pixel is 10 + 19, 9, which is the next point checked.
    EXPECT_EQ(Pixel(10, 0), 0xFF0000u) << "next to the first widget of the row";
    EXPECT_EQ(Pixel(29, 9), 0xFF0000u) << "at its preferred size of 20 x 10";
    EXPECT_EQ(record.disconnects, 1) << "the pre-parse's connection only";
    skin.Unload();
    EXPECT_EQ(record.disconnects, 2);
    EXPECT_EQ(record.destroyed, 2);
}

// While the widget connects, the model names the native widget that hosts it; never after.
TEST_F(CustomWidgetElement, TheHostWidgetIsNamedOnlyWhileTheWidgetConnects)
{
    Register("DIAL");
    ASSERT_TRUE(Load("<DIAL/><DIAL/>"));
    // Two elements in two passes give four entries: the pre-parse finds no host for either, then
    // the main pass names the skin for both.
    EXPECT_EQ(record.currentWidgets,
              (std::vector<Zorvik::GUI::IWidget*>{nullptr, nullptr, &skin, &skin}));
    EXPECT_EQ(skin.GetSkinData().GetModel().GetObjects()->GetObject("zorvikUI.current_widget", false), nullptr);
}

// The element's size wins over the widget's preferred one; a dimension neither gives is left to
// the layout, and the widget then learns the size the layout gave it.
TEST_F(CustomWidgetElement, SizesComeFromTheElementThenFromTheWidget)
{
    struct Row {
        const char* attributes;
        int preferredWidth, preferredHeight;
        int width, height;
    };
    // A preferred size of -1 means the widget has none. In the third row the height of 5 beats the
    // preferred 8, and the width, given by neither, becomes the 50 of the nested content.
    const Row rows[] = {
        {"width=\"30\"", 20, 10, 30, 10},
        {"width=\"30\" height=\"5\"", -1, -1, 30, 5},
        {"height=\"5\"", -1, 8, 50, 5}, // as wide as its content
        {"", 20, 10, 20, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        CTestCustomWidget::CSettings settings;
        settings.width = row.preferredWidth;
        settings.height = row.preferredHeight;
        skin.Unload();
        // The settings belong to the factory, so each row registers one under a name of its own,
        // DIAL0 to DIAL3, taken from the row's index.
        Register(("DIAL" + std::to_string(&row - rows)).c_str(), settings);
        const std::string element = "DIAL" + std::to_string(&row - rows);
        ASSERT_TRUE(Load("<" + element + " " + row.attributes + "><WIDGET width=\"50\" height=\"1\"/></" + element + ">"));
        Show();
        ASSERT_NE(Wrapper(), nullptr);
        EXPECT_EQ(Wrapper()->GetSize(), Zorvik::Core::C2DSize(row.width, row.height));
        // The record runs on across the rows and a widget may be sized more than once, so only the
        // last entry is compared.
        EXPECT_EQ(record.widths.back(), row.width);
        EXPECT_EQ(record.heights.back(), row.height);
    }
}

TEST_F(CustomWidgetElement, OnlyAWidgetWithAMouseHandlerTakesTheMouseByDefault)
{
    struct Row {
        bool mouse;
        const char* attributes;
        bool sensitive;
    };
    // Without the attribute the sensitivity follows the widget's handler; the third row shows that
    // the attribute can grant it to a widget that has none.
    const Row rows[] = {{true, "", true}, {false, "", false}, {false, "mouse_sensitive=\"true\"", true}};
    for (const Row& row : rows) {
        CTestCustomWidget::CSettings settings;
        settings.mouse = row.mouse;
        skin.Unload();
        const std::string element = "DIAL" + std::to_string(&row - rows);
        Register(element.c_str(), settings);
        ASSERT_TRUE(Load("<" + element + " " + row.attributes + "/>"));
        ASSERT_NE(Wrapper(), nullptr);
        EXPECT_EQ(Wrapper()->IsMouseSensitive(), row.sensitive) << element;
    }
    // The rows above only read the flag; this part sends a real click through the window to see
    // that it arrives.
    skin.Unload();
    Register("DIAL");
    ASSERT_TRUE(Load("<DIAL/>"));
    Show();
    driver.Click(5, 5);
    driver.PumpUntilIdle();
    EXPECT_EQ(record.leftDowns, 1) << "the press went to the widget's handler";
}

// The messages of the loads, read from the factory's log.
TEST(CustomWidgetElementLoad, AnElementNoFactoryKnowsIsSkippedAndAWidgetRefusedFailsTheLoad)
{
    Platform::Headless::CHeadlessDriver driver;
    CCustomWidgetRecord record;
    Zorvik::CoreUtilities::CMemMessageLog log;
    Zorvik::AppEngine::CSkinParser parser{&log};
    CTestSkinWidget host;
    Zorvik::AppEngine::CSkinUIFactory factory{log, parser, host.skinData, &host};
    // Walks the log until it returns no more messages, and asks for the same severity and the
    // exact text in one message.
    auto logged = [&](int severity, const std::string& text) {
        for (int index = 0; const auto* message = log.GetMessageAt(index); ++index)
            if (message->severity == severity && text == message->text.GetString())
                return true;
        return false;
    };
    Zorvik::AppEngine::CSkinUIElementsHandler& handler = factory.GetHandler();
    ASSERT_TRUE(handler.AddCustomWidgetFactory("DIAL", new CTestCustomWidgetFactory(record), true));
    // An unknown tag is only skipped: the load succeeds with a message of severity 1. The refused
    // widget below fails its load and logs severity 0.
    EXPECT_TRUE(factory.LoadFromString("<SKIN><KNOB_OF_MINE/></SKIN>", nullptr));
    EXPECT_TRUE(logged(1, "Skipping 'KNOB_OF_MINE': unknown tag"));
    EXPECT_EQ(record.created, 0);

    // Clears what the first load left behind before the same factory loads again; the registration
    // of "DIAL" must survive it.
    factory.Reset();
    EXPECT_FALSE(factory.LoadFromString("<SKIN><DIAL refuse=\"true\"/></SKIN>", nullptr));
    EXPECT_TRUE(logged(0, "DIAL: the custom widget could not be created."));

    // A registration needs both a name and a factory. Each call here lacks one of them.
    EXPECT_FALSE(handler.AddCustomWidgetFactory("", new CTestCustomWidgetFactory(record), true));
    EXPECT_FALSE(handler.AddCustomWidgetFactory("DIAL", nullptr, false));
    // The UI factory is declared after the host and so is destroyed before it. Clearing here
    // empties the skin data while the factory still exists.
    host.skinData.Clear();
}

TEST_F(CustomWidgetElement, AWidgetThatCannotConnectFailsTheLink)
{
    CTestCustomWidget::CSettings settings;
    settings.connects = false;
    Register("DIAL", settings);
    EXPECT_FALSE(Load("<DIAL/>"));
    // The first refusal, in the pre-parse, does not end the load: the main pass still makes its
    // widget and tries once more.
    EXPECT_EQ(record.connects, 2);
}

TEST_F(CustomWidgetElement, ACustomElementTakesTheNameOfABuiltInOne)
{
    // "WIDGET" is also a built-in element. The wrapper found below proves that the custom factory
    // was asked first, with the width of 40 from the markup and the height of 10 from the widget.
    Register("WIDGET");
    ASSERT_TRUE(Load("<WIDGET width=\"40\"/>"));
    EXPECT_EQ(record.created, 2) << "in both passes";
    ASSERT_NE(Wrapper(), nullptr);
    EXPECT_EQ(Wrapper()->GetSize(), Zorvik::Core::C2DSize(40, 10));
}
