#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"

#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/IFontDescription.h"
#include "Zorvik/Layout/CRowOptions.h"

namespace Zorvik::Audio::Plugin {

MIDICCSettingsFonts::MIDICCSettingsFonts()
    : standard(Graphics::GetDefaultFont()), header(standard.Clone()), italicHeader()
{
    header->GetDescription().SetWeight(700);
    italicHeader.reset(header->Clone());
    italicHeader->GetDescription().SetItalic(true);
}

Layout::CLayoutOptions CMIDICCSettingsTableBuilder::Options(Core::Align::EHAlign align, Core::Align::EVAlign vAlign)
{
    Layout::CLayoutOptions options;
    options.SetHAlign(align);
    options.SetVAlign(vAlign);
    return options;
}

void CMIDICCSettingsTableBuilder::AddRow(int height)
{
    Layout::CRowOptions options;
    options.height = height;
    m_table.AddRow(options);
}

void CMIDICCSettingsTableBuilder::AddControl(GUI::CWidget& control, Core::Align::EHAlign align)
{
    // Hidden until the table is laid out: a shown control that moves redraws whatever lies
    // around it, and the rows hold hundreds of them.
    control.Show(false);
    control.CreateInWidget(m_content);
    m_table.AddCell(new GUI::CWidgetLayoutCell(&control, 0, 0, 0, Layout::kLayoutHorizontal), Options(align), 1);
}

void CMIDICCSettingsTableBuilder::AddLightWidget(GUI::ILightWidget* widget, Core::Align::EHAlign align)
{
    m_content.GetRootLightWidget()->AddChild(widget, true, nullptr);
    m_table.AddCell(new GUI::CLightWidgetLayoutCell(widget, 0, 0, 0, Layout::kLayoutHorizontal), Options(align), 1);
}

void CMIDICCSettingsTableBuilder::AddLabel(const char* text, const Graphics::IFont& font, Core::Align::EHAlign align)
{
    AddLightWidget(SettingsPaneParts::NewLabel(text, font), align);
}

void CMIDICCSettingsTableBuilder::AddHeading(const char* upper, const char* lower, const Graphics::IFont& upperFont,
                                             const Graphics::IFont& lowerFont)
{
    auto* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
    for (auto [text, font] : {std::pair{upper, &upperFont}, std::pair{lower, &lowerFont}}) {
        if (text == nullptr)
            continue;
        GUI::ILightWidget* label = SettingsPaneParts::NewLabel(text, *font);
        m_content.GetRootLightWidget()->AddChild(label, true, nullptr);
        group->AddCell(new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(),
                       1);
    }
    m_table.AddCell(group, Options(Core::Align::kHAlignCenter, Core::Align::kVAlignTop), 1);
}

void CMIDICCSettingsTableBuilder::AddEmpty(int count)
{
    for (int i = 0; i < count; ++i)
        m_table.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(),
                        1);
}

} // namespace Zorvik::Audio::Plugin
