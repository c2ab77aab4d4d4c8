#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"

#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/IFontDescription.h"
#include "Zorvik/Layout/CRowOptions.h"

namespace Zorvik::Audio::Plugin {

namespace {

// The curve indexes 0 (logarithmic) to 12 (exponential) as an input parameter follows them.
constexpr const char* kResponseNames[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast", "Linear",
                                          "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
constexpr int kResponseCount = 13;
constexpr int kVerticalResizeCursor = 7;

} // namespace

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

Layout::CGroupLayoutCell* CMIDICCSettingsTableBuilder::NewTextGroup(const char* first, const char* second,
                                                                    const Graphics::IFont& firstFont,
                                                                    const Graphics::IFont& secondFont,
                                                                    Layout::ELayoutType direction)
{
    auto* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, direction == Layout::kLayoutHorizontal ? 4 : 0, direction);
    for (auto [text, font] : {std::pair{first, &firstFont}, std::pair{second, &secondFont}}) {
        if (text == nullptr)
            continue;
        GUI::ILightWidget* label = SettingsPaneParts::NewLabel(text, *font);
        m_content.GetRootLightWidget()->AddChild(label, true, nullptr);
        group->AddCell(new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(),
                       1);
    }
    return group;
}

void CMIDICCSettingsTableBuilder::AddHeading(const char* upper, const char* lower, const Graphics::IFont& upperFont,
                                             const Graphics::IFont& lowerFont)
{
    m_table.AddCell(NewTextGroup(upper, lower, upperFont, lowerFont, Layout::kLayoutVertical),
                    Options(Core::Align::kHAlignCenter, Core::Align::kVAlignTop), 1);
}

void CMIDICCSettingsTableBuilder::AddLabels(const char* first, const char* second, const Graphics::IFont& firstFont,
                                            const Graphics::IFont& secondFont)
{
    m_table.AddCell(NewTextGroup(first, second, firstFont, secondFont, Layout::kLayoutHorizontal),
                    Options(Core::Align::kHAlignLeft), 1);
}

void CMIDICCSettingsTableBuilder::AddEmpty(int count)
{
    for (int i = 0; i < count; ++i)
        m_table.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(),
                        1);
}

DataModel::GUIWidgets::CGUISysParamDropDownList* NewResponseList(DataModel::Objects::ICaptureParam* binding,
                                                                 const Graphics::IFont& font)
{
    auto* list = new DataModel::GUIWidgets::CGUISysParamDropDownList(binding, false);
    list->SetSize(Core::C2DSize(72, 22));
    list->SetFont(font);
    return list;
}

void AddResponseNames(DataModel::GUIWidgets::CGUISysParamDropDownList& list, bool isOutput)
{
    for (int item = 0; item < kResponseCount; ++item)
        list.AddItem(kResponseNames[isOutput ? kResponseCount - 1 - item : item]);
    list.Invalidate();
}

DataModel::GUIWidgets::CGUISysParamTextEditBox* NewWholeNumberBox(DataModel::Objects::ICaptureParam* binding)
{
    auto* box = new DataModel::GUIWidgets::CGUISysParamTextEditBox(binding);
    box->SetSize(Core::C2DSize(30, 20));
    box->GetControl().GetFormatter().SetNumberFormat("%.0f");
    box->GetControl().GetFormatter().SetTextTemplate("{value}");
    return box;
}

DataModel::GUIWidgets::CGUIParamTextControl* NewRangeControl(DataModel::Objects::ICaptureParam* binding,
                                                             const Graphics::IFont& font)
{
    auto* control = new DataModel::GUIWidgets::CGUIParamTextControl(binding, true);
    const char* unit = binding->GetInfo().GetUnit();
    DataModel::Objects::CParamDataToText& formatter = control->GetTextViewer().GetFormatter();
    formatter.SetTextTemplate(unit != nullptr && *unit != '\0' ? "{text_value} {unit}" : "{text_value}");
    formatter.SetUseUnitPrefixes(true);
    Graphics::CTextDrawer& drawer = control->GetTextGraphics().GetTextDrawer();
    drawer.SetFont(font);
    Graphics::CTextLayout layout;
    layout.horizontalAlignment = 2;
    drawer.SetTextLayout(layout);
    drawer.SetAutoSize(false, true);
    control->SetSize(Core::C2DSize(70, control->GetSize().height));
    control->SetPixelRange(100);
    const std::unique_ptr<GUI::CCursor> cursor(GUI::CCursor::CreateStandard(kVerticalResizeCursor));
    control->SetCursor(cursor.get());
    return control;
}

} // namespace Zorvik::Audio::Plugin
