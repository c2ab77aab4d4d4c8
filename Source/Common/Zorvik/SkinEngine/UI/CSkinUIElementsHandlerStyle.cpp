/*
 * Works out the text style of an element from the one in force around it and pushes it for the
 * element and its contents. ApplyElementStyle settles the scale first, then the font, then colour
 * and escapement, each falling back to the enclosing value. The element builders call it before
 * they read anything from the current style.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/IFontDescription.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/SkinUIPreParse.h"

#include <cmath>

namespace Zorvik::AppEngine {

namespace {

// The handler keeps text colours as 0xRRGGBB.
Graphics::CRGBColor ColorOf(int rgb)
{
    // Each cast keeps the low eight bits: 0x123456 splits into 0x12, 0x34 and 0x56, which RGBOf
    // joins again.
    return Graphics::CRGBColor(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                               static_cast<std::uint8_t>(rgb));
}

int RGBOf(const Graphics::CRGBColor& color)
{
    return (color.red << 16) | (color.green << 8) | color.blue;
}

void CopyDescription(Graphics::IFontDescription& target, const Graphics::IFontDescription& source)
{
    target.SetFaceName(source.GetFaceName());
    target.SetHeight(source.GetHeight(), source.GetHeightMode());
    target.SetQuality(source.GetQuality());
    target.SetWeight(source.GetWeight());
    target.SetItalic(source.IsItalic());
    target.SetUnderline(source.IsUnderline());
    target.SetStrikeOut(source.IsStrikeOut());
}

void ScaleFontHeight(Graphics::IFontDescription& description, double factor)
{
    description.SetHeight(ClampSkinPixels(description.GetHeight() * factor), description.GetHeightMode());
}

} // namespace

void CSkinUIElementsHandler::ApplyElementStyle(const Containers::IConstNamedAttributes& attributes, bool resetFont)
{
    // Reset on each call, so an element without a usable scaling attribute does not inherit the
    // factor of the one before.
    m_elementScaling = 1.0;
    if (attributes.GetAttribute("scaling") != nullptr) {
        double scaling = 1.0;
        // An invalid formula is logged by the parser and leaves the element at scale 1.
        if (m_parser.ReadFormulaDoubleAttribute(attributes, "scaling", scaling) && std::isfinite(scaling))
            m_elementScaling = scaling;
    }
    const double scale = GetScale();
    // Set before the font and colour attributes are read, so that formulas in them can use this
    // element's scale.
    m_parser.SetVariable("PIXEL_SCALE_FACTOR", FormatPixelScaleFactor(scale).GetString());

    const CTextStyle& current = GetCurrentTextStyle();
    CTextStyle style;
    // A separate font object, because the changes below are made in place and the enclosing style
    // still holds its own.
    style.font = std::make_shared<Graphics::CSharedFont>(*current.font);
    style.sizeMode = current.sizeMode;
    if (resetFont) {
        CopyDescription(style.font->GetDescription(), Graphics::GetDefaultFontDescription());
        // The default font is unscaled and needs the full scale: height 10 at 1.5 becomes 15. An
        // inherited font takes just the element's own factor below.
        ScaleFontHeight(style.font->GetDescription(), scale);
    }
    if (m_elementScaling != 1.0)
        ScaleFontHeight(style.font->GetDescription(), m_elementScaling);
    ReadFontAttributes(style, attributes);

    Graphics::CRGBColor color;
    ReadColorAttribute(color, attributes, "text_color", ColorOf(GetCurrentTextColor()));
    const double escapement = ReadFiniteDoubleAttribute(attributes, "font_escapement", GetCurrentEscapement());
    PushTextStyle(style, escapement, RGBOf(color));
}

} // namespace Zorvik::AppEngine
