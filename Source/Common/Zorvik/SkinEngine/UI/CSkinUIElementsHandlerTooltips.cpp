/*
 * Builds the tooltips of a skin, with fixed text or bound to a string or a parameter. The start
 * methods create the tip, hand it to the skin data, read its look and open it as a window. Colours
 * and font start from the system's own tip settings and not from the skin's style, so
 * ReadTooltipAttributes relies on a default font that is looked up once and then kept.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringTooltip.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/Widgets/CTooltip.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/CFontManager.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinColors.h"

#include "Platform/Gdi/Gdi.h"

namespace Zorvik::AppEngine {

namespace {

// 0xRRGGBB of a colour the system keeps as a COLORREF.
std::uint32_t SystemRGB(int index)
{
    // A COLORREF has red in its low byte, the reverse of the order used here: 0x00E1FFFF becomes
    // 0xFFFFE1.
    const Platform::COLORREF color = Platform::GetSysColor(index);
    return (static_cast<std::uint32_t>(Platform::GetRValue(color)) << 16)
        | (static_cast<std::uint32_t>(Platform::GetGValue(color)) << 8) | Platform::GetBValue(color);
}

std::uint32_t ReadRGBAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, std::uint32_t byDefault)
{
    // The colour is filled with the default first, so it comes back unchanged if the attribute
    // sets nothing. The casts keep the low eight bits of each shifted value, which drops the
    // channels above.
    Graphics::CRGBColor color(static_cast<std::uint8_t>(byDefault >> 16), static_cast<std::uint8_t>(byDefault >> 8),
                              static_cast<std::uint8_t>(byDefault));
    ReadGivenColor(attributes, name, color);
    return (static_cast<std::uint32_t>(color.red) << 16) | (static_cast<std::uint32_t>(color.green) << 8) | color.blue;
}

int ReadTipStyle(const Containers::IConstNamedAttributes& attributes)
{
    return IsAttributeEqual(attributes, "tip_style", "balloon") ? 1 : 0;
}

} // namespace

const Graphics::IFont& CSkinUIElementsHandler::GetDefaultTooltipFont()
{
    // The answer is kept for the life of the handler, so the hidden window is made at most once.
    if (m_defaultTooltipFont != nullptr)
        return *m_defaultTooltipFont;
    // The font a tip of this system shows, asked of one made for the purpose in a hidden
    // window; both go before the answer is given.
    auto tooltip = std::make_unique<GUI::Widgets::CTooltip>();
    auto window = std::make_unique<GUI::CFrameWindow>();
    window->Show(false);
    if (window->Create(nullptr) && window->GetSystemObject() != nullptr) {
        tooltip->Show(false);
        tooltip->CreateInWindow(*window);
        // The new font is made while the tooltip still exists, because the description is read
        // from the font the tooltip holds.
        m_defaultTooltipFont =
            std::make_unique<Graphics::CSharedFont>(Graphics::GetFontManager(), tooltip->GetFont()->GetDescription());
    } else {
        // Without a window to ask, a font with a null handle stands in. It is kept like a found
        // one, so the lookup is not tried again.
        m_defaultTooltipFont = std::make_unique<Graphics::CFont>(static_cast<Platform::HFONT>(nullptr));
    }
    window.reset();
    tooltip.reset();
    return *m_defaultTooltipFont;
}

void CSkinUIElementsHandler::ReadTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                   const Containers::IConstNamedAttributes& attributes)
{
    tooltip.SetBackgroundColor(ReadRGBAttribute(attributes, "background_color", SystemRGB(Platform::COLOR_INFOBK)));
    tooltip.SetTextColor(ReadRGBAttribute(attributes, "text_color", SystemRGB(Platform::COLOR_INFOTEXT)));
    // Both times are passed as -1 when their attribute is absent.
    tooltip.SetDelay(ReadIntAttribute(attributes, "delay_ms", -1));
    tooltip.SetShowTime(ReadIntAttribute(attributes, "show_time_ms", -1));
    tooltip.SetShowOnClick(IsAttributeEqual(attributes, "show_on_click", "true"));
    // The element's font attributes change the system's tip font, not the skin's.
    CTextStyle style{std::make_shared<Graphics::CSharedFont>(Graphics::GetFontManager(), GetDefaultTooltipFont().GetDescription()),
                     GetCurrentTextStyle().sizeMode};
    // The style is a local with a font of its own, so these changes reach neither the kept default
    // font nor the current text style. A relative "font_size" here counts from the system tip's
    // height.
    ReadFontAttributes(style, attributes);
    tooltip.SetFont(*style.font);
}

bool CSkinUIElementsHandler::StartParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
    auto* tooltip = new DataModel::GUIWidgets::CGUISysParamTooltip(nullptr, ReadTipStyle(attributes));
    ConnectControl("param_id", tooltip->GetTextViewer(), attributes, "");
    m_skinData.AddNativeObject(tooltip);
    ReadTooltipAttributes(*tooltip, attributes);
    const bool result = ReadValueTextAttributes(tooltip->GetTextViewer().GetFormatter(), attributes);
    // The window is opened even if the value text attributes failed; that failure is what the
    // method returns.
    OpenWindow(*tooltip);
    return result;
}

bool CSkinUIElementsHandler::StartTooltip(const Containers::IConstNamedAttributes& attributes)
{
    const int style = ReadTipStyle(attributes);
    GUI::Widgets::CTooltipBase* tooltip = nullptr;
    // Being present is enough: an empty "string_id" still chooses the bound tip, and "text" is
    // then not read.
    if (attributes.GetAttribute("string_id") != nullptr) {
        auto* stringTooltip = new DataModel::GUIWidgets::CGUISysStringTooltip(nullptr, style);
        ConnectControl("string_id", stringTooltip->GetStringViewer(), attributes, "");
        tooltip = stringTooltip;
    } else {
        auto* plain = new GUI::Widgets::CTooltip(style);
        plain->SetText(attributes.GetAttribute("text"));
        tooltip = plain;
    }
    m_skinData.AddNativeObject(tooltip);
    ReadTooltipAttributes(*tooltip, attributes);
    OpenWindow(*tooltip);
    return true;
}

} // namespace Zorvik::AppEngine
