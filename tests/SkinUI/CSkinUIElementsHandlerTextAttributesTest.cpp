/*
 * Checks how the handler turns skin attributes into font and text settings. The first tests build
 * a text style, hand it to the reader with made-up attributes and look at the font description
 * afterwards. The warning test goes through the parser, because its message carries an element
 * name. The drawer test pushes a style first, since the drawer is filled from the handler's
 * current style.
 */
#include "SkinUI/CHandlerFixture.h"

#include "Zorvik/Core/TValue.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/Graphics/CTextDrawer.h"

#include <string>

namespace {

using CTextStyle = Zorvik::AppEngine::CSkinUIElementsHandler::CTextStyle;

class TextAttributes : public CHandlerFixture {
protected:
    // A style whose font has the height and mode given.
    CTextStyle Style(int height, int mode = 0)
    {
        // A new font object is built from the current one, so the height set below does not go
        // through the font pointer in the handler's own style.
        CTextStyle style{std::make_shared<Zorvik::Graphics::CSharedFont>(*handler.GetCurrentTextStyle().font), mode};
        style.font->GetDescription().SetHeight(height, mode);
        return style;
    }
    int HeightAfter(int height, double scale, const char* size)
    {
        handler.SetElementScaling(scale);
        CTextStyle style = Style(height);
        handler.ReadFontAttributes(style, Attributes({{"font_size", size}}));
        return style.font->GetDescription().GetHeight();
    }
};

TEST_F(TextAttributes, FontSizesAreScaledPercentagesOrRelative)
{
    struct Row {
        int height;
        double scale;
        const char* size;
        int expected;
    };
    // An unsigned size is scaled: 12 * 1.5 = 18. A sign makes it a scaled change to the present
    // height: 18 - 3 * 1.5 = 13.5, expected as 13, while 12 - 50 stops at 0. A percentage ignores
    // the scale: 150% of 13 is 19.5, expected as 19. A signed percentage counts as a plain change:
    // 20 + 2 * 1.5 = 23. A word leaves 11 as it is, unscaled.
    const Row rows[] = {{10, 1.5, "12", 18},  {18, 1.5, "-3", 13},  {13, 1.5, "150%", 19}, {12, 1.0, "-50", 0},
                        {20, 1.5, "+2%", 23}, {11, 1.0, "12px", 12}, {11, 2.0, "abc", 11}};
    for (const Row& row : rows)
        EXPECT_EQ(HeightAfter(row.height, row.scale, row.size), row.expected) << row.size << " at " << row.scale;
}

TEST_F(TextAttributes, AFontHeightStandsInForASizeThatIsNoNumber)
{
    CTextStyle style = Style(10);
    handler.ReadFontAttributes(style, Attributes({{"font_size", "big"}, {"font_height", "14"}}));
    EXPECT_EQ(style.font->GetDescription().GetHeight(), 14);
}

TEST_F(TextAttributes, WordsAreExact)
{
    CTextStyle style = Style(10);
    const int weight = style.font->GetDescription().GetWeight();
    handler.ReadFontAttributes(style, Attributes({{"font_weight", "Bold"}, {"font_style", "italic"},
                                                  {"text_decoration", "underline"}, {"font_quality", "cleartype"},
                                                  {"font_face", "Serif"}}));
    // This reference is read again after the second call, so the test relies on the reader
    // changing the style's font in place.
    const Zorvik::Graphics::IFontDescription& description = style.font->GetDescription();
    // The capital in "Bold" matches no word, so the weight stays; lower-case "bold" gives 700
    // below.
    EXPECT_EQ(description.GetWeight(), weight);
    EXPECT_TRUE(description.IsItalic());
    EXPECT_TRUE(description.IsUnderline());
    EXPECT_EQ(description.GetQuality(), 2);
    EXPECT_STREQ(description.GetFaceName(), "Serif");
    handler.ReadFontAttributes(style, Attributes({{"font_weight", "bold"}, {"text_decoration", "none"}}));
    EXPECT_EQ(description.GetWeight(), 700);
    EXPECT_FALSE(description.IsUnderline());
}

// The warning names the element being parsed.
TEST_F(TextAttributes, MixingSizeModesInARelativeSizeWarnsOnceAndStillSetsTheHeight)
{
    struct CReadFont : Zorvik::AppEngine::CSkinParser::IStartElementCommand {
        CReadFont(Zorvik::AppEngine::CSkinUIElementsHandler& handler, CTextStyle& style) : handler(handler), style(style) {}
        bool Execute(const Zorvik::Containers::IConstNamedAttributes& attributes) override
        {
            handler.ReadFontAttributes(style, attributes);
            return true;
        }
        Zorvik::AppEngine::CSkinUIElementsHandler& handler;
        CTextStyle& style;
    };
    CTextStyle style = Style(12);
    parser.SetRootElementName("TEXT");
    parser.RegisterStartElementCommand("TEXT", new CReadFont(handler, style));
    // The style starts in mode 0 and "character" selects mode 1, so +2 would build on a height
    // counted in the other mode. The height still becomes 12 + 2 = 14.
    ASSERT_TRUE(parser.ParseText("<TEXT font_size=\"+2\" font_size_mode=\"character\"/>"));
    ASSERT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 1);
    const auto* message = log.GetMessageAt(log.GetMessageCount() - 1);
    EXPECT_EQ(message->severity, Zorvik::Core::kMessageWarning);
    EXPECT_STREQ(message->text.GetString(), "TEXT font_size=+2: mixing font size modes may result in unexpected font size");
    EXPECT_EQ(style.font->GetDescription().GetHeight(), 14);
    EXPECT_EQ(style.font->GetDescription().GetHeightMode(), 1);
    EXPECT_EQ(style.sizeMode, 1);

    // An absolute size in the other mode is no mixing.
    CTextStyle plain = Style(12);
    handler.ReadFontAttributes(plain, Attributes({{"font_size", "9"}, {"font_size_mode", "character"}}));
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 1);
}

TEST_F(TextAttributes, TheTextDrawerTakesTheCurrentStyleFitAndLayout)
{
    CTextStyle style = Style(21);
    // The angle and colour travel with the pushed style: 0x102030 is read back as red 0x10, green
    // 0x20 and blue 0x30.
    handler.PushTextStyle(style, 90.0, 0x102030);
    Zorvik::Core::TValue<const char*> text("x");
    Zorvik::Graphics::CTextDrawer drawer(text);
    EXPECT_TRUE(handler.ReadTextFormatAttributes(
        drawer, Attributes({{"fit_text", "ellipsis"}, {"multiline", "true"}, {"word_break", "true"}, {"text_h_align", "right"},
                            {"text_v_align", "Top"}})));
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_EQ(drawer.GetTextColor(), Zorvik::Graphics::CRGBColor(0x10, 0x20, 0x30));
    EXPECT_EQ(drawer.GetAbbreviationMode(), Zorvik::Graphics::CTextDrawer::kFitEllipsis);
    ASSERT_NE(drawer.GetFont(), nullptr);
    EXPECT_EQ(drawer.GetFont()->GetDescription().GetHeight(), 21);
    const Zorvik::Graphics::CTextLayout layout = drawer.GetTextLayout();
    EXPECT_EQ(layout.flags, Zorvik::Graphics::CTextLayout::kWordBreak);
    EXPECT_EQ(layout.horizontalAlignment, 2);
    EXPECT_EQ(layout.verticalAlignment, 1);
    EXPECT_EQ(layout.angle, 90.0);

    // An unknown fit word keeps the earlier ellipsis, but the layout flags start afresh: without
    // multiline they return to single line.
    handler.ReadTextFormatAttributes(drawer, Attributes({{"fit_text", "Truncate"}}));
    EXPECT_EQ(drawer.GetAbbreviationMode(), Zorvik::Graphics::CTextDrawer::kFitEllipsis);
    EXPECT_EQ(drawer.GetTextLayout().flags, Zorvik::Graphics::CTextLayout::kSingleLine);
}

} // namespace
