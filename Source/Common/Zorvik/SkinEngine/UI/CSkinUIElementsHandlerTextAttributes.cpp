/*
 * Turns text attributes into font descriptions and text drawer settings. ReadFontAttributes
 * changes a text style in place, while ReadTextFormatAttributes copies the current style's font,
 * colour and angle into a drawer and adds fitting, line breaking and alignment. The current style
 * must therefore be up to date before a drawer is set up.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/Layout/LayoutRounding.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <cstring>

namespace Zorvik::AppEngine {

namespace {

// The text of "font_size" when it starts with an integer, else that of "font_height".
const char* FindFontSizeText(const Containers::IConstNamedAttributes& attributes, int& size)
{
    // A "font_size" that does not start with a number, such as "large", is passed over and
    // "font_height" is tried. The whole text is returned with the number, since the caller still
    // looks for a sign or a percent mark in it.
    for (const char* name : {"font_size", "font_height"}) {
        const char* text = attributes.GetAttribute(name);
        if (text != nullptr && CoreUtilities::StrToInt(text, size, 10) > 0)
            return text;
    }
    return nullptr;
}

} // namespace

Graphics::CRGBColor CSkinUIElementsHandler::GetCurrentTextRGB() const
{
    // Red is in the high byte: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    const int rgb = GetCurrentTextColor();
    return Graphics::CRGBColor(static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                               static_cast<std::uint8_t>(rgb & 0xFF));
}

void CSkinUIElementsHandler::ReadFontAttributes(CTextStyle& style, const Containers::IConstNamedAttributes& attributes)
{
    // The description belongs to the style's own font and is changed in place. A caller must pass
    // a style whose font it may alter; attributes that are absent leave the inherited values.
    Graphics::IFontDescription& description = style.font->GetDescription();
    if (const char* face = attributes.GetAttribute("font_face"))
        description.SetFaceName(face);
    const int mode = IsAttributeEqual(attributes, "font_size_mode", "character") ? 1 : style.sizeMode;
    int size = 0;
    if (const char* text = FindFontSizeText(attributes, size)) {
        const double scale = GetScale();
        const int current = description.GetHeight();
        const bool relative = std::strpbrk(text, "+-") != nullptr;
        const bool percentage = std::strchr(text, '%') != nullptr;
        // A plain size is scaled: "12" at scale 1.5 gives 18.
        int height = Layout::Round(scale * size);
        if (relative) {
            // The number keeps its sign, so adding works both ways. With a current height of 18
            // and scale 1.5, "+2" gives 21 and "-2" gives 15. A large negative step stops at 0.
            height = Layout::Truncate(static_cast<double>(current) + Layout::Round(scale * size));
            if (height < 0)
                height = 0;
        } else if (percentage) {
            // A percentage is taken of the current height and not scaled again: "150%" of 20 gives
            // 30.
            height = Layout::Truncate(static_cast<double>(current) * size / 100.0);
        }
        // Relative sizes build on a height measured in the old mode, so a change of mode makes the
        // sum mix two units. The size is still applied after the warning.
        if ((relative || percentage) && mode != style.sizeMode) {
            Core::CCharString message(m_parser.GetCurrentElementName());
            message.Append(" font_size=");
            message.Append(text);
            message.Append(": mixing font size modes may result in unexpected font size");
            m_log.LogMessage(Core::kMessageWarning, message.GetString(), 0);
        }
        description.SetHeight(height, mode);
    }
    style.sizeMode = mode;
    if (IsAttributeWord(attributes, "font_weight", "bold", {"bold", "normal"}))
        description.SetWeight(700);
    else if (IsAttributeEqual(attributes, "font_weight", "normal"))
        description.SetWeight(400);
    if (IsAttributeEqual(attributes, "text_decoration", "underline"))
        description.SetUnderline(true);
    else if (IsAttributeEqual(attributes, "text_decoration", "none"))
        description.SetUnderline(false);
    if (IsAttributeEqual(attributes, "font_style", "italic"))
        description.SetItalic(true);
    else if (IsAttributeEqual(attributes, "font_style", "normal"))
        description.SetItalic(false);
    struct CQuality {
        const char* word;
        int quality;
    };
    // The words exclude one another, so at most one entry sets the quality; an unknown word leaves
    // it as it was.
    for (const CQuality& quality : {CQuality{"cleartype", 2}, CQuality{"anti_alias", 1}, CQuality{"no_anti_alias", 3},
                                    CQuality{"default", 0}}) {
        if (IsAttributeEqual(attributes, "font_quality", quality.word))
            description.SetQuality(quality.quality);
    }
}

// Gives 0 for the start word, 2 for the end word and 1 for whatever neither check accepts. The
// caller names the two words, so one method serves both directions.
int CSkinUIElementsHandler::ReadAlignment(const Containers::IConstNamedAttributes& attributes, const char* name,
                                          const char* start, const char* end) const
{
    if (IsAttributeWord(attributes, name, start, {start, "center", end}))
        return 0;
    return IsAttributeEqual(attributes, name, end) ? 2 : 1;
}

bool CSkinUIElementsHandler::ReadTextFormatAttributes(Graphics::CTextDrawer& drawer,
                                                      const Containers::IConstNamedAttributes& attributes)
{
    // The drawer must not resize itself to its text, as the element's size is worked out
    // separately by the callers.
    drawer.SetAutoSize(false, false);
    drawer.SetFont(*GetCurrentTextStyle().font);
    drawer.SetTextColor(GetCurrentTextRGB());
    drawer.SetTransparent(true);
    if (IsAttributeEqual(attributes, "fit_text", "truncate"))
        drawer.SetAbbreviationMode(Graphics::CTextDrawer::kFitTruncate);
    else if (IsAttributeEqual(attributes, "fit_text", "ellipsis"))
        drawer.SetAbbreviationMode(Graphics::CTextDrawer::kFitEllipsis);
    else if (IsAttributeEqual(attributes, "fit_text", "abbreviate"))
        drawer.SetAbbreviationMode(Graphics::CTextDrawer::kFitAbbreviate);
    Graphics::CTextLayout layout;
    // Single line is the rule unless "multiline" is "true". Word breaking is a separate bit: both
    // attributes set to "true" leave just kWordBreak in the flags.
    layout.flags = IsAttributeEqual(attributes, "multiline", "true") ? 0 : Graphics::CTextLayout::kSingleLine;
    if (IsAttributeEqual(attributes, "word_break", "true"))
        layout.flags |= Graphics::CTextLayout::kWordBreak;
    layout.horizontalAlignment = ReadAlignment(attributes, "text_h_align", "left", "right");
    layout.verticalAlignment = ReadAlignment(attributes, "text_v_align", "top", "bottom");
    layout.angle = GetCurrentEscapement();
    drawer.SetTextLayout(layout);
    // No step above reports failure; the result lets callers join it with those of other steps.
    return true;
}

} // namespace Zorvik::AppEngine
