/*
 * Loads a font file through skins and checks how long the font stays available and what is logged
 * when loading fails. Availability is read from the width of a word: a separate skin measures it
 * in a family that only the loaded file provides, and without that file the fallback font gives
 * another width. The font is a renamed copy of an installed one, written to a temporary folder.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Graphics/PrivateFonts.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// DejaVu Serif under a family of its own, which the tests' fonts lack: text in that family
// differs from the sans-serif fallback only while the file is loaded.
std::string RenamedSerif()
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto replace = [&font](const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so a replacement is not searched again.
        // Both names have 12 characters, so nothing in the font file moves and its table offsets
        // stay valid.
        for (std::size_t at = font.find(from); at != std::string::npos; at = font.find(from, at + to.size()))
            font.replace(at, from.size(), to);
    };
    // TrueType files also store names as UTF-16 with the high byte first, where a plain letter is
    // a zero byte followed by its code.
    auto wide = [](const std::string& text) {
        std::string result;
        for (char c : text)
            result += std::string(1, '\0') + c;
        return result;
    };
    replace("DejaVu Serif", "Zorvik Serif");
    replace(wide("DejaVu Serif"), wide("Zorvik Serif"));
    return font;
}

// Skin windows loading skin files that load fonts.
class LoadFontElement : public ::testing::Test {
protected:
    LoadFontElement()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       600, 200, nullptr, nullptr, nullptr, &window);
        fontPath = folder.WriteFile("serif.ttf", RenamedSerif());
        first.SetReportLoadingMessages(false);
        second.SetReportLoadingMessages(false);
    }
    ~LoadFontElement() override
    {
        // Both skins go before the window, and the window before its class, since a class cannot
        // be unregistered while a window of it exists.
        first.Unload();
        second.Unload();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool Load(Zorvik::AppEngine::CGUISkinWidget& skin, const std::string& content)
    {
        const std::string path = folder.WriteFile("skin.xml", "<SKIN>" + content + "</SKIN>");
        return skin.LoadSkin(path.c_str(), 1.0);
    }
    // The width of a word in the family, measured by a skin of its own.
    int WordWidth(const char* family)
    {
        // This skin names the family without loading the file, and it is gone before the function
        // returns, so measuring does not prolong the font's life.
        Zorvik::AppEngine::CGUISkinWidget measure;
        measure.SetReportLoadingMessages(false);
        EXPECT_TRUE(Load(measure, std::string("<TEXT font_face=\"") + family + "\" font_size=\"40\" value=\"Hamburgefonts\"/>"));
        const int width = measure.GetSize().width;
        measure.Unload();
        return width;
    }
    std::string LoadFont() const { return "<LOAD_FONT file=\"" + fontPath + "\"/>"; }

    // Members are destroyed in reverse order, so the driver, declared first, outlives the window
    // and both skins.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    std::string fontPath;
    Zorvik::AppEngine::CGUISkinWidget first, second;
};

TEST_F(LoadFontElement, AFontLoadedByTwoSkinsStaysUntilBothAreGone)
{
    // Measured before any skin has loaded the file, this is the width in the fallback font.
    const int fallback = WordWidth("Zorvik Serif");
    // The same skin loads the file twice, yet its single Unload must give up everything it holds.
    ASSERT_TRUE(Load(first, LoadFont() + LoadFont()));
    const int loaded = WordWidth("Zorvik Serif");
    EXPECT_NE(loaded, fallback);
    ASSERT_TRUE(Load(second, LoadFont()));
    first.Unload();
    EXPECT_EQ(WordWidth("Zorvik Serif"), loaded) << "the other skin still has it";
    second.Unload();
    EXPECT_NE(WordWidth("Zorvik Serif"), loaded);
    // A result of 0 means that nothing was left to remove after both skins had unloaded.
    EXPECT_EQ(Zorvik::Graphics::RemovePrivateFontFile(fontPath.c_str()), 0) << "each skin held it once";
}

class LoadFontErrors : public CSkinBuildFixture {
protected:
    ~LoadFontErrors() override { host.Unload(); }
    Zorvik::Tests::TempFolder folder;
};

TEST_F(LoadFontErrors, AMissingFileAttributeOrAFileWithoutAFontFails)
{
    const std::string notAFont = folder.WriteFile("readme.ttf", "no font here");
    const std::string missing = (folder.GetPath() / "missing.ttf").string();
    // Each of the three elements leaves its own message, so a failed one does not keep the next
    // from being tried.
    EXPECT_FALSE(Build("<SKIN><LOAD_FONT/><LOAD_FONT file=\"" + notAFont + "\"/><LOAD_FONT file=\"" + missing + "\"/></SKIN>"));
    EXPECT_TRUE(Logged(0, "Cannot load font. \"file\" attribute missing."));
    EXPECT_TRUE(Logged(0, "Could not load font " + notAFont));
    EXPECT_TRUE(Logged(0, "Could not load font " + missing));
}

} // namespace
