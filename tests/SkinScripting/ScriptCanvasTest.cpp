/*
 * Loads small skins with script-drawn canvases into a window of the headless driver and checks
 * what reaches the screen. A test wraps a script body in a canvas tag, shows it, and then reads
 * pixels, the "renders" counter or the reported messages. Showing a skin writes the file, loads
 * it, creates its window and pumps messages until painting is done, so results can be read
 * straight after it. The fixture replaces the default script engine factory while it lives and
 * puts the previous one back at the end.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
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

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// A skin window on a white background whose skins get their script engines as the product's
// do; the host's model has a counter "renders" the scripts may count in.
class ScriptCanvas : public ::testing::Test {
protected:
    ScriptCanvas()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
        renders = new DataModel::Objects::CCaptureParam;
        // Leaves the counter room to go up by one with every paint.
        renders->GetWritableInfo().SetMax(1000.0);
        Model().AddCaptureParam("renders", renders, nullptr, true);
        skin.SetReportLoadingMessages(false);
    }
    ~ScriptCanvas() override
    {
        // The order matters: the skin's window goes before its parent, the window class after the
        // last window that uses it, and the engine factory once the skin window is gone.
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

    // The content on the skin file's second line, shown.
    bool Show(const std::string& content, double scale = 1.0)
    {
        text = "<SKIN background_color=\"#FFFFFF\">\n" + content + "</SKIN>";
        path = folder.WriteFile("skin.xml", text);
        // A skin that fails to load gets no window, so false stands for either step failing.
        if (!skin.LoadSkin(path.c_str(), scale) || !skin.CreateInWindow(top))
            return false;
        driver.PumpUntilIdle();
        return true;
    }

    // A canvas of 50 x 20 drawing the body with "c" as its context.
    static std::string Canvas(const std::string& body, const std::string& extra = "")
    {
        // The body lands inside a double-quoted attribute, so it must hold no double quotes, and
        // characters such as & have to be escaped.
        return "<CANVAS width=\"50\" height=\"20\" " + extra +
               " render_script=\"Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext(); " + body + "\"/>";
    }

    // The top byte is masked off so that the result compares directly with the color constants.
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(skin.GetSystemObject(), x, y) & 0xFFFFFF; }

    // Must be initialised before the next member, whose initialiser changes the default factory;
    // otherwise the destructor would restore the wrong one.
    AppEngine::IAppScriptEngineFactory* previousEngines = AppEngine::GetDefaultScriptEngineFactory();
    // Before the window: its model factory takes the engine factory when it is made.
    bool registered = (AppEngineAngelScript::RegisterSkinScripting(), true);
    // Declared before the window and the skin, so it is destroyed after them.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    std::string path;
    std::string text;
    AppEngine::CGUISkinWidget skin;
    DataModel::Objects::CCaptureParam* renders = nullptr;
};

// The line runs from x 0 to 10 at y 5 and is 2 wide. At scale 2 it covers x 0 to 20 and y 8 to 12,
// so x 18 is red and x 22 is not. At scale 1 it would end at 10 and both would be white.
TEST_F(ScriptCanvas, DrawsInSkinUnitsAtTheElementScale)
{
    const std::string line = Canvas("c.source.SetRGB(1, 0, 0); c.settings.lineWidth = 2; "
                                    "c.path.MoveTo(0, 5); c.path.LineTo(10, 5); c.StrokePath();");
    ASSERT_TRUE(Show(line, 2.0)) << Messages();
    EXPECT_EQ(Pixel(18, 10), kRed) << "a 10-unit line is 20 pixels long at scale 2";
    EXPECT_EQ(Pixel(22, 10), kWhite);
}

TEST_F(ScriptCanvas, InvalidateRepaintsTheCanvasOnce)
{
    // The action's name is the canvas id followed by Invalidate. It is put among the used names
    // before the skin loads and looked up after.
    Model().GetUsedNames()->AddName("scope.Invalidate");
    ASSERT_TRUE(Show(Canvas("renders = renders + 1;", "id=\"scope\" requires=\"renders\""))) << Messages();
    DataModel::Objects::IConstAction* invalidate = Model().GetObjects()->GetAction("scope.Invalidate", false);
    ASSERT_NE(invalidate, nullptr) << Messages();
    // Showing may paint more than once, so the test measures from here instead of expecting 1. The
    // exact rise by one also shows that the script's own write to the counter causes no further
    // paint.
    const double before = renders->GetValue();
    EXPECT_GE(before, 1.0) << "shown once";
    invalidate->Execute();
    driver.PumpUntilIdle();
    EXPECT_EQ(renders->GetValue(), before + 1);
}

TEST_F(ScriptCanvas, AFailingScriptKeepsWhatItDrewAndTheSkinRuns)
{
    ASSERT_TRUE(Show(Canvas("c.source.SetRGB(1, 0, 0); c.path.Rectangle(0, 0, 10, 10); c.FillPath(); "
                            "Zv::Graphics::Bitmap@ none; c.path.Rectangle(0, 0, none.width, 10); c.FillPath();") +
                     Canvas("c.source.SetRGB(0, 0, 1); c.path.Rectangle(0, 0, 50, 20); c.FillPath();")))
        << Messages();
    // The first canvas is 20 high, so y 25 lies five rows into the second one. The white pixel at
    // x 20 is right of the first rectangle, where only the failed second one could have drawn.
    EXPECT_EQ(Pixel(5, 5), kRed) << "what it drew before the null handle";
    EXPECT_EQ(Pixel(20, 5), kWhite);
    EXPECT_EQ(Pixel(5, 25), kBlue) << "the next canvas draws";
}

// A script written over several lines, as an author writes one, is told at the character its
// message is about: the file's line and column, not the tag's end or the script's own count.
TEST_F(ScriptCanvas, ScriptMessagesPointAtTheirCharacterInTheSkinFile)
{
    const std::string broken = "<CANVAS width=\"50\" height=\"20\" render_script=\"\n"
                               "    Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext();\n"
                               "    c.source.SetRGB(1, 0, 0);\n"
                               "    int broken = &amp;;\"/>";
    EXPECT_FALSE(Show(broken));
    skin.ShowLoadFailure(nullptr, path.c_str());
    const std::string report = skin.GetLoadFailureText();
    const std::string place = Tests::FindPlaceInReport(report, "Error: Expected expression value");
    EXPECT_EQ(place, "skin.xml(5:18)") << report;
    EXPECT_EQ(Tests::TextAtPlace(text, place).rfind("&amp;;", 0), 0u) << report;

    const std::string throwing = "<CANVAS width=\"50\" height=\"20\" render_script=\"\n"
                                 "    Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext();\n"
                                 "    Zv::Graphics::Bitmap@ none;\n"
                                 "    c.path.Rectangle(0, 0, none.width, 10);\"/>";
    // This script compiles and fails only when painted, so Show succeeds and the exception is
    // found in the engine's run log, not in the load report.
    ASSERT_TRUE(Show(throwing)) << Messages();
    const auto* engine = dynamic_cast<AppEngineAngelScript::CASAppScriptEngine*>(Model().FindScriptEngine());
    ASSERT_NE(engine, nullptr);
    const CoreUtilities::CMemMessageLog::CMessage* exception = Tests::FirstMessageOf(engine->GetRunLog(), Core::kMessageError);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(std::string(exception->text.GetString()), "Exception: Null pointer access");
    // The place is the start of the failing statement, not the null handle inside it. Finding the
    // text at position 0 means that the place begins with it.
    EXPECT_EQ(Tests::TextAtPlace(text, exception->location.GetString()).rfind("c.path.Rectangle(0, 0, none.width", 0), 0u)
        << exception->location.GetString();
}

TEST_F(ScriptCanvas, AnEmptyRenderScriptFailsTheElement)
{
    EXPECT_FALSE(Show("<CANVAS width=\"50\" height=\"20\" render_script=\"\"/>"));
    skin.ShowLoadFailure(nullptr, path.c_str());
    // Show also answers false when the window can't be created, so the reason is checked in the
    // failure text.
    EXPECT_NE(std::string(skin.GetLoadFailureText()).find("render_script attribute is empty"), std::string::npos)
        << skin.GetLoadFailureText();
}

} // namespace
