#include "PluginEditor/EditorFixture.h"

#include "CountOccurrences.h"
#include "NotificationCounter.h"
#include "SkinUI/CTestCustomWidget.h"
#include "SkinUI/ShownBoxes.h"
#include "SkinUI/TestHistory.h"

#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowState.h"

#include "Zorvik/Audio/Plugin/Editor/ICustomPluginGUI.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Graphics/DrawText.h"

#include <cmath>
#include <limits>
#include <utility>

namespace ZorvikTest {
namespace {

using Zorvik::Core::C2DSize;

class CAudioPluginSkinGUITest : public CEditorFixture {};

TEST_F(CAudioPluginSkinGUITest, TheSkinIsParsedOnceAndReopensAsItWas)
{
    CNotificationCounter sizeChanged;
    editor.GetSizeChangedEvent()->AddListener(&sizeChanged);
    EXPECT_FALSE(editor.Open(nullptr));
    EXPECT_EQ(editor.GetSystemWindow(), nullptr);

    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    EXPECT_NE(editor.GetSystemWindow(), nullptr);
    EXPECT_EQ(sizeChanged.count, 1) << "one notification after the load, however many sizes it went through";
    EXPECT_TRUE(ErrorBoxes().empty());
    EXPECT_STREQ(editor.GetText(), "");

    // A second parse would show the file's new size.
    Write("data/Skins/default.xml", SizedSkin(60, 40));
    editor.Close();
    EXPECT_EQ(editor.GetSystemWindow(), nullptr);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    // Opened again while open: the window moves to the new parent, nothing is loaded.
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));

    // Connecting again unloads: the next open parses the file.
    editor.Close();
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(60, 40));
    editor.GetSizeChangedEvent()->RemoveListener(&sizeChanged);
}

TEST_F(CAudioPluginSkinGUITest, AZoomReloadsOnceAtTheZoomTimesTheHostScale)
{
    ASSERT_TRUE(editor.Open(host));
    EXPECT_TRUE(editor.SetScaleFactor(1.0));
    editor.SetZoomPercent(150);
    editor.SetZoomPercent(150);
    EXPECT_EQ(EditorSize(), C2DSize(120, 80)) << "the reload waits for the window's thread";
    CNotificationCounter sizeChanged;
    editor.GetSizeChangedEvent()->AddListener(&sizeChanged);
    driver.PumpUntilIdle();
    EXPECT_EQ(EditorSize(), C2DSize(180, 120));
    EXPECT_DOUBLE_EQ(editor.GetZoomPercent(), 150.0);
    EXPECT_EQ(sizeChanged.count, 1);

    editor.SetZoomPercent(150);
    driver.PumpUntilIdle();
    EXPECT_EQ(sizeChanged.count, 1) << "the same zoom again does nothing";

    EXPECT_TRUE(editor.SetScaleFactor(2.0 / 1.5));
    driver.PumpUntilIdle();
    EXPECT_EQ(EditorSize(), C2DSize(240, 160));
    editor.GetSizeChangedEvent()->RemoveListener(&sizeChanged);
}

TEST_F(CAudioPluginSkinGUITest, ZoomsAndHostScalesOutsideTheirRangeAreHeld)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct CCase {
        double percent;
        double expected;
    };
    for (const CCase& zoom : {CCase{0, 70}, CCase{-50, 70}, CCase{1000, 200}, CCase{nan, 200}, CCase{100, 100}}) {
        editor.SetZoomPercent(zoom.percent);
        EXPECT_DOUBLE_EQ(editor.GetZoomPercent(), zoom.expected) << zoom.percent;
    }
    for (double factor : {0.0, -1.0, nan, infinity}) {
        EXPECT_TRUE(editor.SetScaleFactor(factor));
        EXPECT_DOUBLE_EQ(editor.GetEffectiveScale(), 1.0) << factor;
    }
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
}

TEST_F(CAudioPluginSkinGUITest, SkinsThatDoNotLoadFallBackToTheDefaultsWithTheirBoxes)
{
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    Write("data/Skins/Dark/dark.xml", SizedSkin(50, 50));

    // The preset's skin is missing: the default, without asking.
    editor.SetPresetSkinFile(folder.PathOf("data/Skins/missing.xml").c_str());
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    EXPECT_TRUE(editor.IsUsingGlobalSkin());
    EXPECT_TRUE(ErrorBoxes().empty());
    editor.Close();

    // The preset's skin is broken: the box, the chooser (cancelled), the default.
    editor.Connect(&record);
    editor.SetPresetSkinFile(broken.c_str());
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{
                                "Could not load skin. Please choose a valid skin file or cancel to load default."});
    editor.Close();

    // The global skin is broken: the factory's default.
    editor.Connect(&record);
    settings.SetSkinFile(broken.c_str());
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    EXPECT_EQ(ErrorBoxes().size(), 2u);
    editor.Close();

    // The factory's default is broken too: one box, and the panel that says so in the host's
    // window; the next opening shows the panel alone, the failure being told already.
    editor.Connect(&record);
    Write("data/Skins/default.xml", kBrokenSkin);
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_TRUE(editor.Open(host)) << "the host's window is still the editor's";
        const std::vector<std::string> boxes = ErrorBoxes();
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes.back(), "Could not load skin. Please choose a valid skin file or cancel to load default.");
        const std::string panel = editor.GetSkinWindow().GetLoadFailureText();
        EXPECT_EQ(panel.find(std::string("Could not load skin ") + paths.GetDefaultSkinFilePath() + "."), 0u) << panel;
        EXPECT_NE(panel.find("\n- default.xml(1:19): XML: expected end of tag 'unclosed'"), std::string::npos) << panel;
        ASSERT_NE(editor.GetSystemWindow(), nullptr);
        EXPECT_EQ(Platform::GetParent(editor.GetSystemWindow()), host);
        EXPECT_EQ(EditorSize(), Zorvik::AppEngine::CGUISkinWidget::GetLoadFailureSize());
        EXPECT_FALSE(editor.GetSkinWindow().IsLoadedFrom(editor.GetSkinFile(), 1.0));
        editor.Close();
        EXPECT_EQ(editor.GetSystemWindow(), nullptr);
    }
}

// An editor built in no window that shows (measured before the host opens it, or in a tool's
// window that nobody reads) has nobody to answer a chooser: a skin that does not load is told in
// its box and falls back at once, as when the chooser is cancelled.
TEST_F(CAudioPluginSkinGUITest, AnEditorNobodySeesOffersNoChooserAndShowsItsPanel)
{
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    editor.SetPresetSkinFile(broken.c_str());
    driver.GetFileDialogs().AddPath(Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40)));
    Platform::ShowWindow(host, Platform::SW_HIDE);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_TRUE(driver.GetFileDialogs().GetShown().empty());
    EXPECT_TRUE(ErrorBoxes().empty()) << "a box over a window nobody sees would open in the screen's corner";
    EXPECT_EQ(std::string(editor.GetSkinWindow().GetLoadFailureText()).find("Could not load skin " + broken + "."), 0u)
        << editor.GetSkinWindow().GetLoadFailureText();
}

TEST_F(CAudioPluginSkinGUITest, ASkinThatDoesNotLoadLetsTheUserChooseAnother)
{
    const std::string broken = Write("data/Skins/broken.xml", kBrokenSkin);
    const std::string alsoBroken = Write("data/Skins/also-broken.xml", kBrokenSkin);
    const std::string dark = Write("data/Skins/Dark/dark.xml", SizedSkin(50, 40));
    const std::string chooseAgain = "Could not load skin. Please choose a valid skin file or cancel.";

    // A broken choice, then a good one: shown as the preset's own skin.
    editor.SetPresetSkinFile(broken.c_str());
    driver.GetFileDialogs().AddPath(alsoBroken);
    driver.GetFileDialogs().AddPath(dark);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(50, 40));
    EXPECT_FALSE(editor.IsUsingGlobalSkin());
    EXPECT_STREQ(editor.GetSkinFile(), dark.c_str());
    const auto shown = driver.GetFileDialogs().GetShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Choose skin for current preset");
    EXPECT_EQ(ErrorBoxes().back(), chooseAgain);

    // The global skin is broken: the one chosen instead becomes the global skin.
    editor.UseGlobalSkin();
    editor.Close();
    settings.SetSkinFile(broken.c_str());
    editor.Connect(&record);
    driver.GetFileDialogs().AddPath(dark);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(50, 40));
    EXPECT_EQ(driver.GetFileDialogs().GetShown().back().title, "Choose global skin");
    char* global = nullptr;
    settings.GetSkinFile(global);
    EXPECT_STREQ(global, dark.c_str());
    delete[] global;
}

// The panel names the skin that failed with that skin's own errors, not those of a file chosen
// since that is no skin either (an include), and breaks a word wider than itself (a long file
// name) where it ends, so that nothing of it is cut off at the panel's edge.
TEST_F(CAudioPluginSkinGUITest, ThePanelTellsTheErrorsOfTheSkinItNamesInWordsThatFitIt)
{
    // Wider than the panel, and short enough that its error line, which also names the skin's
    // folder, is not cut.
    const std::string longName(100, 'x');
    Write("data/Skins/default.xml", "<SKIN><INCLUDE file=\"" + longName + ".xml\"/></SKIN>");
    driver.GetFileDialogs().AddPath(Write("data/Skins/look.xml", "<LAYER_STACK width=\"0\" height=\"0\"/>"));
    ASSERT_TRUE(editor.Open(host));
    ASSERT_EQ(driver.GetFileDialogs().GetShown().size(), 2u) << "the include chosen, then cancelled";
    const std::string panel = editor.GetSkinWindow().GetLoadFailureText();
    EXPECT_EQ(panel.find(std::string("Could not load skin ") + paths.GetDefaultSkinFilePath() + "."), 0u) << panel;
    EXPECT_EQ(panel.find("look.xml"), std::string::npos) << panel;

    std::string joined;
    std::string word;
    const int lineWidth = Zorvik::AppEngine::CGUISkinWidget::GetLoadFailureSize().width;
    for (const char c : panel + "\n") {
        if (c != ' ' && c != '\n') {
            word += c;
            continue;
        }
        EXPECT_LE(Zorvik::Graphics::MeasureText(word.c_str(), nullptr, nullptr).width, lineWidth) << word;
        joined += c == '\n' ? word : word + c;
        word.clear();
    }
    EXPECT_NE(joined.find(longName), std::string::npos) << "the long name whole, across its lines: " << panel;
}

} // namespace
} // namespace ZorvikTest

namespace ZorvikTest {
namespace {

// A skin whose meter shows "Undo.enabled", so that it refers to "Undo" as well.
class CEditorHistoryTest : public CEditorFixture {
protected:
    // The plug-in lets go of the editor before its history goes.
    ~CEditorHistoryTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    void WriteUndoSkin()
    {
        Write("data/Skins/default.xml",
              "<SKIN><WIDGET width=\"120\" height=\"80\"/><IMAGE_PARAM_METER param_id=\"Undo.enabled\"/></SKIN>");
    }
    const Zorvik::AppEngine::IConstAppObjectsDictionary& Objects()
    {
        return *std::as_const(editor.GetSkinWindow().GetSkinUI().GetModel()).GetObjects();
    }
    CTestHistory history;
};

TEST_F(CEditorHistoryTest, UndoIsOfferedOnlyWithAHistoryAndRunsAfterTheEventThatAskedForIt)
{
    WriteUndoSkin();
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(Objects().GetAction("Undo", false), nullptr) << "no history, no Undo";
    editor.Close();

    record.historyManager = &history;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    // A zoom reload rebuilds the model: the action must survive it.
    editor.SetZoomPercent(150);
    driver.PumpUntilIdle();
    Zorvik::DataModel::Objects::IConstAction* undo = Objects().GetAction("Undo", false);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(Objects().GetAction("Redo", false), nullptr) << "the skin does not refer to it";
    auto* enabled = Objects().GetConstParam("Undo.enabled", false);
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->GetValue(), 0.0);

    history.steps = 1;
    history.NotifyCanUndoChanged();
    EXPECT_EQ(enabled->GetValue(), 1.0);
    undo->Execute();
    EXPECT_EQ(history.undos, 0) << "posted";
    driver.PumpUntilIdle();
    EXPECT_EQ(history.undos, 1);
}

// The host's element makers reach the skins the editor loads.
TEST_F(CAudioPluginSkinGUITest, ACustomWidgetFactoryBuildsItsElementsInTheEditorsSkin)
{
    CCustomWidgetRecord widgets;
    Zorvik::Audio::Plugin::ICustomPluginGUI& custom = editor;
    ASSERT_TRUE(custom.AddCustomWidgetFactory("DIAL", new CTestCustomWidgetFactory(widgets), true));
    Write("data/Skins/default.xml", "<SKIN><DIAL width=\"70\" height=\"30\"/></SKIN>");
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(70, 30));
    EXPECT_EQ(widgets.created, 2) << "the pre-parse's widget and the skin's";
    EXPECT_EQ(widgets.connects, 2);
    // Connecting again unloads the skin, and its widget goes before the record does.
    editor.Close();
    editor.Connect(&record);
    EXPECT_EQ(widgets.destroyed, 2);
}

// A skin author's slips reach the editor's loading report once per load, also in the
// reload of a zoom, and the skin still shows without the editor's error boxes.
TEST_F(CAudioPluginSkinGUITest, AMissingPictureAndAnUnknownElementAreReportedOnceByEachLoad)
{
    editor.GetSkinWindow().SetReportLoadingMessages(true);
    Write("data/Skins/default.xml", "<SKIN show_info=\"true\" background_image=\"panel.bmp\"><FOO/>"
                                    "<WIDGET width=\"120\" height=\"80\"/></SKIN>");
    const std::string missingLine =
        "- warning: default.xml(1:53): '" + folder.PathOf("data/Skins/panel.bmp") + "': could not load image.";
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(EditorSize(), C2DSize(120, 80));
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "BRENZ Warning");
    EXPECT_EQ(CountShown(driver, missingLine), 1u) << shown[0].text;
    EXPECT_EQ(CountShown(driver, "- warning: default.xml(1:59): Skipping 'FOO': unknown tag"), 1u) << shown[0].text;

    EXPECT_TRUE(editor.SetScaleFactor(1.0));
    editor.SetZoomPercent(150);
    driver.PumpUntilIdle();
    EXPECT_EQ(EditorSize(), C2DSize(180, 120));
    EXPECT_EQ(CountShown(driver, missingLine), 2u);
    EXPECT_EQ(CountShown(driver, "unknown tag"), 2u) << "the reload's pre-parse calls nothing unknown";
    EXPECT_TRUE(ErrorBoxes().empty());
}

// The editor's skins may hold plug-in slots: the action type is known to them, and the slot
// looks for its objects (here the plug-in publishes none: a slot that cannot work fails the skin);
// the report says what provides each missing one, at the slot's element, and "global" is never
// missing.
TEST_F(CAudioPluginSkinGUITest, SkinsMayHoldPluginSlots)
{
    editor.GetSkinWindow().SetReportLoadingMessages(true);
    Write("data/Skins/default.xml", "<SKIN><ACTION id=\"slot\" type=\"load_plugin_action\" "
                                    "plugin_property_id=\"dsp.input_property0\"/><WIDGET width=\"120\" height=\"80\">"
                                    "<INVISIBLE_ACTION_BUTTON action_id=\"slot\"/></WIDGET></SKIN>");
    editor.Open(host);
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].text.find("- error: default.xml(1:93): dsp.input_property0: Unknown identifier (object does not exist).\n"
                                 "- error: default.xml(1:93): dsp.input_property0: needed by the plug-in slot \"dsp.input_property0\"; "),
              std::string::npos)
        << shown[0].text;
    EXPECT_NE(shown[0].text.find("- error: default.xml(1:93): dsp.sample_rate: Unknown identifier (object does not exist).\n"
                                 "- error: default.xml(1:93): dsp.sample_rate: needed by the plug-in slot \"dsp.input_property0\"; the "
                                 "plug-in publishes it to its editor's skins"),
              std::string::npos)
        << shown[0].text;
    EXPECT_EQ(shown[0].text.find("load_plugin_action"), std::string::npos) << "the action type is known";
    EXPECT_EQ(shown[0].text.find("global"), std::string::npos)
        << "the editor publishes \"global\", also without a global model: " << shown[0].text;
}

} // namespace
} // namespace ZorvikTest

namespace ZorvikTest {
namespace {

// Damaged skins, as a downloaded project may bring them, as the factory's only skin: every
// opening leaves the failure panel in the host's window, naming the fault as the loading
// report did, and the editor's state stays as it was.
TEST_F(CEditorFixture, DamagedSkinsLeaveThePanelThatNamesTheirFault)
{
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<E>";
    const struct {
        std::string skin;
        const char* fault;
    } rows[] = {
        {"<SKIN><WIDGET width=\"10\"", "default.xml(1:25): XML: whitespace expected"},
        {"<SKIN><WIDGET name=\"\xC3\x28\xFF\"/></SKIN>", "default.xml(1:1): XML: invalid byte"},
        {"", "default.xml(1:1): XML: invalid document structure"},
        {"<SKIN>" + nested, "elements nested deeper than 256 levels"},
        {"<SKIN><TEMPLATE id=\"T\"><T/><T/></TEMPLATE><T/></SKIN>", "more than 100000 elements"},
        {"<SKIN><INCLUDE file=\"default.xml\"/></SKIN>", "include loop"},
        {"<SKIN><REPEAT count=\"65536\"><REPEAT count=\"65536\"><WIDGET/></REPEAT></REPEAT></SKIN>",
         "nested REPEATs play more than 65536 times"},
        {"<SKIN><WIDGET name=\"" + std::string((std::size_t{1} << 20) + 1, 'x') + "\"/></SKIN>",
         "longer than 1048576 bytes"},
        {"<SKIN><!--" + std::string(std::size_t{16} << 20, 'x') + "--></SKIN>", "file larger than 16777216 bytes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fault);
        Write("data/Skins/default.xml", row.skin);
        editor.Connect(&record);
        std::vector<std::pair<std::string, bool>> choices;
        for (int open = 0; open < 2; ++open) {
            ASSERT_TRUE(editor.Open(host));
            ASSERT_NE(editor.GetSystemWindow(), nullptr);
            EXPECT_EQ(EditorSize(), Zorvik::AppEngine::CGUISkinWidget::GetLoadFailureSize());
            EXPECT_NE(std::string(editor.GetSkinWindow().GetLoadFailureText()).find(row.fault), std::string::npos)
                << editor.GetSkinWindow().GetLoadFailureText();
            choices.emplace_back(editor.GetSkinFile(), editor.IsUsingGlobalSkin());
            editor.Close();
        }
        EXPECT_EQ(choices[0], choices[1]) << "an opening that failed changes the skin choice no further";
    }
}

} // namespace
} // namespace ZorvikTest

namespace ZorvikTest {
namespace {

// A skin that fails with what it needs from elsewhere (a DSP script that did not build): its
// loading report and its panel say that first, with the place it gives, and that the skin's
// errors follow from it; one error at one place (a template's parameter used twice) is listed
// once. Without a cause the panel is as ever.
TEST_F(CEditorFixture, ASkinFailingWithItsCauseTellsTheCauseFirstAndEachErrorOnce)
{
    using Zorvik::Tests::CountOccurrences;
    editor.GetSkinWindow().SetReportLoadingMessages(true);
    const std::string cause = "The DSP script failed to load: default.cxx(21:15): No matching symbol 'exp'";
    editor.SetSkinFailureCause([&cause] { return Zorvik::Core::CCharString(cause.c_str()); });
    Write("data/Skins/default.xml",
          "<SKIN width=\"120\" height=\"80\"><TEMPLATE id=\"T\" p=\"\"><PARAM_TEXT param_id=\"$p$\"/>"
          "<PARAM_TEXT param_id=\"$p$\"/></TEMPLATE>\n<T p=\"dsp.input7\"/></SKIN>");
    ASSERT_TRUE(editor.Open(host));
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_FALSE(shown.empty());
    const std::string& report = shown[0].text;
    EXPECT_EQ(report.find(cause + "\nThere were errors while loading default.xml, which follow from it:\n- error: "), 0u)
        << report;
    const std::string error = "default.xml(2:20): param_id=\"dsp.input7\": Unknown identifier (object does not exist).";
    EXPECT_EQ(CountOccurrences(report, error), 1) << report;

    const std::string panel = editor.GetSkinWindow().GetLoadFailureText();
    EXPECT_EQ(panel.find(cause + "\nCould not load skin "), 0u) << panel;
    EXPECT_NE(panel.find("The errors of its loading report, which follow from it:"), std::string::npos) << panel;
    EXPECT_EQ(CountOccurrences(panel, "param_id=\"dsp.input7\""), 1) << panel;
    editor.Close();

    editor.SetSkinFailureCause({});
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(std::string(editor.GetSkinWindow().GetLoadFailureText()).find("Could not load skin "), 0u)
        << editor.GetSkinWindow().GetLoadFailureText();
}

} // namespace
} // namespace ZorvikTest
