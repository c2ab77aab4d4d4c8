/*
 * Checks drawers by what they put on a bitmap and by the sizes and hits they report.
 * RenderedPixels runs a drawer on a blank 32-bit target and copies the pixels out, and the text
 * tests compare that copy with PlainTextPixels, which draws the expected string directly. Widths
 * come from TextWidth, measured in the same default font, so the expectations follow the installed
 * font and hold no fixed pixel counts. The image tests set images and frame counts first and call
 * UpdateSize afterwards, since the size is derived from both.
 */
#include "PixelReading.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CMultiFilmStripDrawer.h"
#include "Zorvik/Graphics/CMultiImageDrawer.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/DrawText.h"
#include "Zorvik/Graphics/IFont.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Zorvik::Graphics::Tests {
namespace {

// A text value the drawer reads.
class CTextValue : public Core::TIConstValue<const char*> {
public:
    explicit CTextValue(std::string text) : m_text(std::move(text)) {}
    const char* GetValue() const override { return m_text.c_str(); }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_changed; }
    // The text is stored before the event fires because listeners read it back through GetValue.
    // Pointers handed out earlier by GetValue may dangle after this.
    void Set(const char* text)
    {
        m_text = text;
        m_changed.Notify();
    }

private:
    std::string m_text;
    Core::CEventProvider m_changed;
};

// What the drawer draws, as pixels.
std::vector<std::uint32_t> RenderedPixels(I2DGraphics& graphics, Core::C2DSize size)
{
    // The inner scope destroys the surface before the pixels are read, so pending drawing has
    // landed. Rows of 32-bit pixels have no padding, so pixel (x, y) is at y * width + x.
    CDIBBitmap target(size, 32);
    {
        std::unique_ptr<IDrawSurface> surface = DrawOn(target);
        graphics.Draw(*surface);
    }
    const auto* words = static_cast<const std::uint32_t*>(target.GetBits());
    return std::vector<std::uint32_t>(words, words + size.width * size.height);
}

// The pixels of a text drawn plainly in the default font, as a text drawer draws it.
std::vector<std::uint32_t> PlainTextPixels(const char* text, Core::C2DSize size)
{
    CDIBBitmap target(size, 32);
    {
        std::unique_ptr<IDrawSurface> surface = DrawOn(target);
        // Colour, font and layout have to equal the drawer's defaults, since the two renderings
        // are compared pixel by pixel.
        surface->GetSource().SetRGB(0, 0, 0);
        surface->GetFont().SetFont(&GetDefaultFont());
        DrawTextInRectangle(*surface, text, Core::C2DRectangle(0, 0, size.width, size.height), CTextLayout());
    }
    const auto* words = static_cast<const std::uint32_t*>(target.GetBits());
    return std::vector<std::uint32_t>(words, words + size.width * size.height);
}

// Measures in line mode and rounds to the nearest pixel. The 2 x 2 bitmap merely supplies a
// surface with a font; nothing is drawn on it.
int TextWidth(const char* text)
{
    CDIBBitmap scratch(Core::C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface = DrawOn(scratch);
    surface->GetFont().SetFont(&GetDefaultFont());
    double width = 0, height = 0;
    surface->GetFont().GetTextSize(text, 1, width, height);
    return static_cast<int>(width + 0.5);
}

TEST(TextDrawerTest, FitModesDrawWhatFitsTheWidth)
{
    // Widths are measured from the expected result, so it just fits. Abbreviating at one pixel
    // under the full width drops a single letter. With 2 pixels the ellipsis is drawn even though
    // it does not fit, and both renderings are cut by the bitmap's edge.
    struct {
        int mode;
        const char* text;
        int width;
        const char* drawn;
    } cases[] = {
        {CTextDrawer::kFitTruncate, "Frequency", TextWidth("Frequen"), "Frequen"},
        {CTextDrawer::kFitTruncate, "Gain", 200, "Gain"},
        {CTextDrawer::kFitEllipsis, "Frequency", TextWidth("Frequ..."), "Frequ..."},
        {CTextDrawer::kFitEllipsis, "Frequency", 2, "..."},
        {CTextDrawer::kFitAbbreviate, "Frequency", TextWidth("Frequency") - 1, "Frequenc"},
        {CTextDrawer::kFitNone, "Frequency", 10, "Frequency"},
    };
    for (const auto& c : cases) {
        CTextValue value(c.text);
        CTextDrawer drawer(value);
        drawer.SetTransparent(true);
        // Automatic sizing goes off before SetSize; otherwise the text's own measure could replace
        // the given width and nothing would need shortening. The transparent background matches
        // the plain rendering, which paints none.
        drawer.SetAutoSize(false);
        drawer.SetAbbreviationMode(c.mode);
        drawer.SetSize(Core::C2DSize(c.width, 20));
        EXPECT_EQ(RenderedPixels(drawer, Core::C2DSize(c.width, 20)), PlainTextPixels(c.drawn, Core::C2DSize(c.width, 20)))
            << c.text << " in mode " << c.mode << " should draw " << c.drawn;
    }
}

TEST(TextDrawerTest, TruncationKeepsCharactersWhole)
{
    CTextValue value("Été été");
    CTextDrawer drawer(value);
    drawer.SetTransparent(true);
    drawer.SetAutoSize(false);
    drawer.SetAbbreviationMode(CTextDrawer::kFitTruncate);
    // The accented letters take two bytes each in UTF-8, so the five characters that fit are eight
    // bytes. Cutting by bytes could split a letter and leave invalid text.
    drawer.SetSize(Core::C2DSize(TextWidth("Été é"), 20));
    EXPECT_EQ(RenderedPixels(drawer, drawer.GetSize()), PlainTextPixels("Été é", drawer.GetSize()));
}

TEST(TextDrawerTest, MeasuresItselfAndTakesOpacityOnlyWhenTransparent)
{
    CTextValue value("Gain");
    CTextDrawer drawer(value);
    int gainWidth = drawer.GetSize().width;
    // The drawer adds 3 pixels to the measured width, and has its size before anything is drawn.
    EXPECT_EQ(gainWidth, TextWidth("Gain") + 3);
    value.Set("Resonance");
    EXPECT_EQ(drawer.GetSize().width, TextWidth("Resonance") + 3) << "re-measured on change";
    Core::C2DSize flat = drawer.GetSize();
    CTextLayout turned;
    turned.angle = 90;
    drawer.SetTextLayout(turned);
    // A quarter turn swaps width and height, margin included.
    EXPECT_EQ(drawer.GetSize(), Core::C2DSize(flat.height, flat.width));

    EXPECT_FALSE(drawer.SetOpacity(0.5)) << "an opaque background";
    drawer.SetTransparent(true);
    EXPECT_TRUE(drawer.SetOpacity(0.5));
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(SimpleDrawersTest, OutlineAndColour)
{
    C2DRectangleGraphics outline;
    outline.SetSize(Core::C2DSize(10, 10));
    // The target is 2 pixels larger than the outline, so a line drawn one pixel too far, at x =
    // 10, would show. The border itself lies at 0 and 9.
    std::vector<std::uint32_t> pixels = RenderedPixels(outline, Core::C2DSize(12, 12));
    auto at = [&pixels](int x, int y) { return pixels[y * 12 + x]; };
    EXPECT_EQ(at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(9, 5), 0xFFFFFFFFu);
    EXPECT_EQ(at(5, 9), 0xFFFFFFFFu);
    EXPECT_EQ(at(5, 5), 0u);
    EXPECT_EQ(at(10, 5), 0u);
    outline.SetSize(Core::C2DSize(1, 0));
    std::vector<std::uint32_t> none = RenderedPixels(outline, Core::C2DSize(4, 4));
    EXPECT_EQ(none, std::vector<std::uint32_t>(16, 0u));

    CColorDrawer color(CRGBColor(0, 255, 0), true);
    color.SetSize(Core::C2DSize(2, 2));
    // The colour drawer accepts a point far outside its 2 x 2 size, unlike the image drawers
    // below.
    EXPECT_TRUE(color.HitTest(Core::C2DPoint(50, -3)));
    // In a 3 x 3 target, index 4 is pixel (1, 1), the last one covered, and index 8 is (2, 2),
    // just outside.
    EXPECT_EQ(RenderedPixels(color, Core::C2DSize(3, 3))[4], 0xFF00FF00u);
    EXPECT_EQ(RenderedPixels(color, Core::C2DSize(3, 3))[8], 0u);
}

struct CInvalidations : Core::TIArgCommand<const Core::C2DRectangle&> {
    bool Execute(const Core::C2DRectangle&) override { return ++count > 0; }
    int count = 0;
};

TEST(ImageDrawersTest, FilmStripFramesAndSizes)
{
    auto strip = std::make_unique<CDIBBitmap>(Core::C2DSize(64, 640), 32);
    auto* words = static_cast<std::uint32_t*>(strip->GetBits());
    // Each pixel carries its own row number in the low bits, so a rendered pixel tells which row
    // of the strip it came from.
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 64; ++x)
            words[y * 64 + x] = 0xFF000000u | static_cast<std::uint32_t>(y);
    CMultiFilmStripDrawer drawer;
    drawer.GetImages().SetCount(2);
    drawer.GetImages().SetImage(0, *strip);
    drawer.GetImages().SetImage(1, *strip);
    drawer.SetFrameCount(10);
    drawer.UpdateSize();
    // 640 rows over 10 frames make 64 rows a frame. Frame 3 then covers rows 192 to 255, which the
    // pixel checks below read back.
    EXPECT_EQ(drawer.GetSize(), Core::C2DSize(64, 64));
    drawer.SetFrameIndex(3);
    std::vector<std::uint32_t> pixels = RenderedPixels(drawer, Core::C2DSize(64, 64));
    EXPECT_EQ(pixels[0], 0xFF000000u | 192u) << "frame 3 starts at y 192";
    EXPECT_EQ(pixels[63 * 64], 0xFF000000u | 255u);
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(10, 10)));
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(10, 64)));

    CInvalidations invalidations;
    drawer.GetInvalidateRectEvent().AddListener(&invalidations);
    // Both indexes hold the same bitmap, so switching changes nothing visible and must not ask for
    // a redraw.
    drawer.SetImageIndex(1);
    EXPECT_EQ(invalidations.count, 0) << "the same picture";
    // The listener is a local declared after the drawer and is destroyed first, so it is taken off
    // before the drawer could hold a dangling pointer.
    drawer.GetInvalidateRectEvent().RemoveListener(&invalidations);

    drawer.SetFrameIndex(0);
    drawer.SetFrameCount(0);
    drawer.UpdateSize();
    EXPECT_EQ(drawer.GetSize(), Core::C2DSize(64, 640)) << "no frames counts as one";
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(1, 600)));
}

TEST(ImageDrawersTest, MultiImageSizeIsTheLargestOfEachSide)
{
    CMultiImageDrawer drawer;
    CDIBBitmap wide(Core::C2DSize(20, 10), 32);
    CDIBBitmap tall(Core::C2DSize(10, 30), 32);
    drawer.GetImages().SetCount(2);
    drawer.GetImages().SetImage(0, wide);
    drawer.GetImages().SetImage(1, tall);
    drawer.UpdateSize();
    EXPECT_EQ(drawer.GetSize(), Core::C2DSize(20, 30));
    drawer.SetImageIndex(1);
    // Hits follow the selected picture and not the drawer's size: (15, 5) lies within 20 x 30 but
    // outside the tall picture, which is 10 wide.
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(5, 25)));
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(15, 5)));
    // A negative index selects no picture: the drawer counts as transparent and leaves the target
    // blank.
    drawer.SetImageIndex(-4);
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_EQ(RenderedPixels(drawer, Core::C2DSize(2, 2)), std::vector<std::uint32_t>(4, 0u));
}

} // namespace
} // namespace Zorvik::Graphics::Tests
