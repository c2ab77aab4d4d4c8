#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/GUI/CResourcesManager.h"
#include "Zorvik/Graphics/CGraphicResourcesManagerBase.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "BmpFile.h"
#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"
#include "SkinUI/ShownBoxes.h"
#include "SkinPlaces.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::Headless::CHeadlessDriver;

namespace {

// A skin window loading skin files written by the test: a grey background and knobs over
// "gain" (0 to 1), drawn from a film strip of two 10 x 10 frames, red then blue.
class SkinWindowLoad : public ::testing::Test {
protected:
    SkinWindowLoad()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
        PublishGain();
        strip = WriteStrip(0xFF0000);
    }
    ~SkinWindowLoad() override
    {
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // The owner's parameter, published again before each load that follows an unload.
    void PublishGain()
    {
        gain = new Zorvik::DataModel::Objects::CCaptureParam;
        gain->GetWritableInfo().SetType(2);
        gain->GetWritableInfo().SetMax(1.0);
        skin.GetSkinData().GetModel().AddCaptureParam("gain", gain, nullptr, true);
    }
    // The strip with its first frame in the colour given (0xRRGGBB), the second blue.
    std::string WriteStrip(std::uint32_t first)
    {
        std::vector<std::uint8_t> rows; // bottom up: the blue frame, then the first one
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 10; ++x) {
                const std::uint32_t colour = y < 10 ? 0x0000FF : first;
                rows.insert(rows.end(), {std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16)});
            }
            rows.insert(rows.end(), {0, 0});
        }
        return folder.WriteFile("knob.bmp", Zorvik::Tests::MakeBmpFile(10, 20, 24, rows));
    }
    std::string WriteSkin(const std::string& content)
    {
        return folder.WriteFile("skin.xml", "<SKIN background_color=\"#808080\">" + content + "</SKIN>");
    }
    std::string Knob(const char* extra = "")
    {
        return "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"" + strip + "\" " + extra + "/>";
    }
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(skin.GetSystemObject(), x, y) & 0xFFFFFF; }
    static std::uint64_t ProcessImageBytes()
    {
        auto* manager = dynamic_cast<Zorvik::Graphics::CGraphicResourcesManagerBase*>(
            &Zorvik::GUI::GetResourcesManager().GetGraphicResourcesManager());
        return manager != nullptr ? manager->GetImageBytes() : 0;
    }

    CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    std::string strip;
    Zorvik::AppEngine::CGUISkinWidget skin;
    Zorvik::DataModel::Objects::CCaptureParam* gain = nullptr;
};

TEST_F(SkinWindowLoad, AKnobSkinLoadsFromAFileShowsAndTurnsItsParameter)
{
    skin.SetReportLoadingMessages(false);
    const std::string path = WriteSkin("<WIDGET width=\"10\" height=\"30\"/>" + Knob());
    ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
    EXPECT_TRUE(skin.IsLoadedFrom(path.c_str(), 1.0));
    EXPECT_FALSE(skin.IsLoadedFrom(path.c_str(), 1.5)) << "another zoom needs another load";
    ASSERT_TRUE(skin.CreateInWindow(top));
    driver.PumpUntilIdle();
    EXPECT_TRUE(skin.IsLoaded());
    EXPECT_EQ(Pixel(5, 5), 0x808080u);
    EXPECT_EQ(Pixel(5, 35), 0xFF0000u);

    driver.MoveMouse(5, 35);
    driver.PumpUntilIdle();
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    driver.MoveMouse(5, 0);
    driver.PumpUntilIdle();
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(gain->GetValue(), 1.0) << "two positions: a drag of 35 pixels reaches the second";
    EXPECT_EQ(Pixel(5, 35), 0x0000FFu);

    const auto* objects = std::as_const(skin.GetSkinData().GetModel()).GetObjects();
    EXPECT_NE(objects->GetObject("zorvikUI.model_thread", false), nullptr);
    EXPECT_NE(objects->GetObject("zorvikUI.widget", false), nullptr);
}

// Pictures decoded once are kept for the process: a reload shows a changed file as it is now,
// and an unchanged one as it was.
TEST_F(SkinWindowLoad, AReloadShowsEachPictureAsItsFileIsNow)
{
    skin.SetReportLoadingMessages(false);
    const std::string path = WriteSkin("<WIDGET width=\"10\" height=\"30\"/>" + Knob());
    ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
    ASSERT_TRUE(skin.CreateInWindow(top));
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 35), 0xFF0000u);
    // As an editor reloads: the skin unloaded, the owner's objects published, the skin loaded.
    for (std::uint32_t first : {0x00FF00u, 0x00FF00u, 0xFFFF00u}) {
        WriteStrip(first);
        skin.Unload();
        PublishGain();
        ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
        driver.PumpUntilIdle();
        EXPECT_EQ(Pixel(5, 35), first);
    }
}

TEST_F(SkinWindowLoad, APreParseTellsTheNamesTheSkinUsesOrNothingWhenItFails)
{
    skin.SetReportLoadingMessages(false);
    const Zorvik::AppEngine::ISkinModelExposure* names = skin.PreParse(WriteSkin(Knob()).c_str());
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->HasName("gain"));
    EXPECT_EQ(skin.PreParse(folder.WriteFile("broken.xml", "<SKIN><ROW></SKIN>").c_str()), nullptr);
    EXPECT_EQ(skin.PreParse((folder.GetPath() / "missing.xml").string().c_str()), nullptr);
}

TEST_F(SkinWindowLoad, TheOwnersDefinesReachTheSkin)
{
    skin.SetReportLoadingMessages(false);
    skin.SetDefine("SIDE", "7");
    ASSERT_TRUE(skin.LoadSkin(WriteSkin("<WIDGET width=\"$SIDE$\" height=\"$SIDE$\"/>").c_str(), 1.0));
    EXPECT_EQ(skin.GetSize(), Zorvik::Core::C2DSize(7, 7));
}

TEST_F(SkinWindowLoad, AReloadAppliesTheValuesSavedWhenTheWindowWent)
{
    skin.SetReportLoadingMessages(false);
    skin.GetSkinData().GetModel().AddStateObject("gain", nullptr, true);
    const std::string path = WriteSkin(Knob());
    ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
    ASSERT_TRUE(skin.CreateInWindow(top));
    gain->SetValue(1.0);
    skin.DestroySystemObject();
    skin.Unload();

    // The owner publishes its objects again before the next load, at their defaults.
    PublishGain();
    skin.GetSkinData().GetModel().AddStateObject("gain", nullptr, true);
    ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.5));
    EXPECT_EQ(gain->GetValue(), 1.0);
}

TEST_F(SkinWindowLoad, AnErrorLoggedByABuildThatSucceedsFailsTheLoadAndIsReported)
{
    const std::string path = WriteSkin("<TABLE><TABLE_ROW scaling=\"((\"/></TABLE>" + Knob());
    EXPECT_FALSE(skin.LoadSkin(path.c_str(), 1.0));
    EXPECT_FALSE(skin.IsLoadedFrom(path.c_str(), 1.0));
    EXPECT_FALSE(skin.IsLoadedFrom("", 0.0));
    ASSERT_TRUE(skin.CreateInWindow(top));
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 5), 0u) << "nothing shown";
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "BRENZ Loading Error");
    EXPECT_NE(shown[0].text.find("is an invalid formula"), std::string::npos);
}

// A picture that is not there costs its element the picture, not the skin: the author is
// warned once per file the skin names, by the file's name and the element's place, and the rest
// shows. An empty name asks for no picture.
TEST_F(SkinWindowLoad, AMissingPictureIsOneWarningNamingItsFileAndTheSkinStillLoads)
{
    const std::string path =
        WriteSkin("<WIDGET width=\"10\" height=\"30\"/>" + Knob() +
                  "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"nothere.bmp\"/>"
                  "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"\"/>" +
                  Knob("image_mask=\"gone_mask.bmp\" image_mouse_mask=\"gone_mouse.bmp\" image_hover_mask=\"\""));
    ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "BRENZ Warning");
    EXPECT_EQ(CountShown(driver, "\n- warning: skin.xml(1:"), 3u) << shown[0].text;
    for (const char* missing : {"nothere.bmp", "gone_mask.bmp", "gone_mouse.bmp"})
        EXPECT_EQ(CountShown(driver, ": '" + folder.PathOf(missing) + "': could not load image."), 1u)
            << shown[0].text;
    ASSERT_TRUE(skin.CreateInWindow(top));
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 35), 0xFF0000u) << "the knob whose strip exists shows";
}

// An element nothing builds is a warning, so that a misspelt one does not vanish unseen: shown
// once per load, and the elements the main pass builds are never called unknown, also by the
// pre-parse of a reload.
TEST_F(SkinWindowLoad, AnUnknownElementIsReportedOnceByEachLoad)
{
    const std::string path = folder.WriteFile("skin.xml", "<SKIN><ROW><FOO/>" + Knob() + "</ROW></SKIN>");
    for (int load = 1; load <= 2; ++load) {
        ASSERT_NE(skin.PreParse(path.c_str()), nullptr);
        ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
        EXPECT_EQ(CountShown(driver, "\n- warning: skin.xml(1:18): Skipping 'FOO': unknown tag"),
                  static_cast<std::size_t>(load));
    }
    for (const auto& box : driver.GetMessageBoxes().GetShown())
        EXPECT_EQ(box.caption, "BRENZ Warning");
    EXPECT_EQ(CountShown(driver, "unknown tag"), 2u);
}

// An element of the skin's own definition, and one a template plays, read as the element they
// stand for: what they carry along is not warned of.
TEST_F(SkinWindowLoad, DefinedAndTemplateElementsAreCheckedAsTheirElements)
{
    const std::string path = folder.WriteFile(
        "skin.xml", "<SKIN><DEFINE><MY_KNOB base_type=\"IMAGE_PARAM_KNOB\" image=\"" + strip +
                        "\"/></DEFINE><TEMPLATE id=\"T\" p=\"gain\"><MY_KNOB param_id=\"$p$\"/></TEMPLATE>"
                        "<MY_KNOB param_id=\"gain\"/><T/><MY_KNOB param_id=\"gain\" colour=\"red\"/></SKIN>");
    ASSERT_TRUE(skin.LoadSkin(path.c_str(), 1.0));
    const auto shown = driver.GetMessageBoxes().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(CountShown(driver, "\n- warning: "), 1u) << shown[0].text;
    EXPECT_EQ(CountShown(driver, "IMAGE_PARAM_KNOB: attribute 'colour' is not used"), 1u) << shown[0].text;
}

struct CReportCase {
    const char* what;
    std::string element; // on the skin's second line, alone
    const char* caption;
    std::string told;    // after the element's place, "skin.xml(2:<column after its tag>): "
};

// Each error and warning of a load points at the element it comes from: the file, the line and
// the column where the element's tag ends, before the message. Mistakes that used to pass unseen
// (a misspelt element or attribute, a word an attribute does not know, a missing picture) are
// warnings naming themselves.
TEST_F(SkinWindowLoad, TheReportPointsAtTheElementOfEachMessage)
{
    // The warnings first: a load that fails takes the model's objects ("gain") with it.
    const CReportCase cases[] = {
        {"an unknown element", "<IMAGE_PARAM_KNOBB param_id=\"gain\"/>", "BRENZ Warning",
         "warning: <at>Skipping 'IMAGE_PARAM_KNOBB': unknown tag"},
        {"an attribute nothing reads", Knob("colour=\"#FF0000\""), "BRENZ Warning",
         "warning: <at>IMAGE_PARAM_KNOB: attribute 'colour' is not used"},
        {"a value outside its words", Knob("orientation=\"sideways\""), "BRENZ Warning",
         "warning: <at>IMAGE_PARAM_KNOB: orientation=\"sideways\" is not one of horizontal, vertical"},
        {"a placeholder the text does not fill", "<PARAM_TEXT param_id=\"gain\" content=\"{text} dB\"/>",
         "BRENZ Warning",
         "warning: <at>PARAM_TEXT: content=\"{text} dB\": unknown placeholder {text} (drawn as written); the "
         "placeholders are {value}, {text_value}, {unit}, {name}, {min}, {max}, {default}, {comment}"},
        {"a missing picture", "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"thumb.png\"/>", "BRENZ Warning",
         "warning: <at>'" + folder.PathOf("thumb.png") + "': could not load image."},
        {"a name of no object", "<IMAGE_PARAM_KNOB param_id=\"gian\" image=\"" + strip + "\"/>",
         "BRENZ Loading Error", "error: <at>param_id=\"gian\": Unknown identifier (object does not exist)."},
        {"a missing required attribute", "<IMAGE_PARAM_KNOB image=\"" + strip + "\"/>", "BRENZ Loading Error",
         "error: <at>IMAGE_PARAM_KNOB: no param_id"},
    };
    for (const CReportCase& row : cases) {
        const std::size_t before = driver.GetMessageBoxes().GetShown().size();
        const std::string path = folder.WriteFile("skin.xml", "<SKIN>\n" + row.element + "\n</SKIN>");
        skin.LoadSkin(path.c_str(), 1.0);
        const auto shown = driver.GetMessageBoxes().GetShown();
        ASSERT_EQ(shown.size(), before + 1) << row.what;
        EXPECT_EQ(shown.back().caption, row.caption) << row.what;
        std::string told = row.told;
        const std::string at = "skin.xml(2:" + std::to_string(row.element.size() + 1) + "): ";
        told.replace(told.find("<at>"), 4, at);
        EXPECT_NE(shown.back().text.find("\n- " + told), std::string::npos) << row.what << ":\n" << shown.back().text;
        EXPECT_EQ(shown.back().text.find(": : "), std::string::npos) << "no message names nothing:\n" << shown.back().text;
    }
}

// A colour is warned of exactly where what is drawn is not what was written: the warning
// names the attribute, its value and the value's place in the file. An alpha below full is
// not drawn (the text is opaque) and said so; "#FFRRGGBB" is drawn as written.
TEST_F(SkinWindowLoad, AColourIsWarnedOfWhereItIsNotDrawnAsWritten)
{
    struct CColourCase {
        const char* value;
        const char* told;    // null: no warning
        std::uint32_t drawn; // the text's opaque pixels; 0: not looked at
    };
    const char* const notOne = "is not a colour (\"#RRGGBB\", or \"#AARRGGBB\" drawn opaque)";
    const CColourCase cases[] = {
        {"#E0E0F0", nullptr, 0xFFE0E0F0},
        {"#e0e0f0", nullptr, 0xFFE0E0F0},
        {"#FF102030", nullptr, 0xFF102030},
        {"#80FF0000", "is drawn opaque, as \"#FF0000\": a skin's colours have no alpha", 0xFFFF0000},
        {"#00102030", "is drawn opaque, as \"#102030\": a skin's colours have no alpha", 0xFF102030},
        {"#E0E0G0", notOne, 0},
        {"#F80", notOne, 0},
        {"E0E0F0", notOne, 0},
    };
    for (const CColourCase& row : cases) {
        const std::string text = "<SKIN>\n<TEXT value=\"WWW\" font_size=\"30\"\n      text_color=\"" +
                                 std::string(row.value) + "\"/>\n</SKIN>";
        const std::size_t before = driver.GetMessageBoxes().GetShown().size();
        ASSERT_TRUE(skin.LoadSkin(folder.WriteFile("skin.xml", text).c_str(), 1.0)) << row.value;
        const auto shown = driver.GetMessageBoxes().GetShown();
        if (row.told == nullptr) {
            EXPECT_EQ(shown.size(), before) << row.value << ":\n" << shown.back().text;
        } else {
            ASSERT_EQ(shown.size(), before + 1) << row.value;
            EXPECT_EQ(shown.back().caption, "BRENZ Warning");
            const std::string told = "TEXT: text_color=\"" + std::string(row.value) + "\" " + row.told;
            const std::string place = Zorvik::Tests::FindPlaceInReport(shown.back().text, told);
            EXPECT_EQ(Zorvik::Tests::TextAtPlace(text, place).rfind(row.value, 0), 0u) << shown.back().text;
        }
        if (row.drawn != 0) {
            ASSERT_TRUE(skin.CreateInWindow(top)) << row.value;
            driver.PumpUntilIdle();
            int inked = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 100; ++x)
                    inked += driver.GetWindowPixel(skin.GetSystemObject(), x, y) == row.drawn ? 1 : 0;
            EXPECT_GT(inked, 20) << row.value;
        }
        skin.DestroySystemObject();
        skin.Unload();
    }
}

TEST_F(SkinWindowLoad, UnloadingLetsTheProcessWideCacheDropTheStrip)
{
    skin.SetReportLoadingMessages(false);
    const std::uint64_t before = ProcessImageBytes();
    ASSERT_TRUE(skin.LoadSkin(WriteSkin(Knob()).c_str(), 1.0));
    EXPECT_GT(ProcessImageBytes(), before);
    skin.Unload();
    EXPECT_EQ(ProcessImageBytes(), before);
}

} // namespace
