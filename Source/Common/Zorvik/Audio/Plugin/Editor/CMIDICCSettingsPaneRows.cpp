#include "Zorvik/Audio/Plugin/Editor/CMIDICCSettingsPane.h"

#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"
#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Zorvik/GUI/CCursor.h"

#include <string>

namespace Zorvik::Audio::Plugin {

using namespace SettingsPaneParts;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::ICaptureParam;

namespace {

// The curve indexes 0 (logarithmic) to 12 (exponential) as an input parameter follows them.
constexpr const char* kResponseNames[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast", "Linear",
                                          "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
constexpr int kResponseCount = 13;
constexpr int kVerticalResizeCursor = 7;

template <class TProperty, class G, class S>
ICaptureParam* NewSettingBinding(IMIDICCSetting& setting, G getter, S setter, const CParamInfo& info)
{
    return NewBinding<IMIDICCSetting, TProperty>(&setting, getter, setter, setting.GetChangedEvent(), info);
}

// The parameter's own description, its name and default those of one end of the range.
CParamInfo RangeInfo(const DataModel::Objects::IConstParamInfo& param, const char* prefix, double defaultValue)
{
    CParamInfo info(param);
    info.SetDefaultValue(defaultValue);
    info.SetName((std::string(prefix) + (param.GetName() != nullptr ? param.GetName() : "")).c_str());
    return info;
}

} // namespace

DataModel::GUIWidgets::CGUISysParamDropDownList* CMIDICCSettingsPane::NewResponseList(ICaptureParam* binding,
                                                                                      const Graphics::IFont& font)
{
    auto* list = KeepControl(new DataModel::GUIWidgets::CGUISysParamDropDownList(binding, false));
    list->SetSize(Core::C2DSize(72, 22));
    list->SetFont(font);
    return list;
}

void CMIDICCSettingsPane::AddResponseNames(DataModel::GUIWidgets::CGUISysParamDropDownList& list)
{
    // Read as the output follows its parameter, the curves run the other way.
    for (int item = 0; item < kResponseCount; ++item)
        list.AddItem(kResponseNames[isOutput ? kResponseCount - 1 - item : item]);
    list.Invalidate();
}

DataModel::GUIWidgets::CGUIParamTextControl* CMIDICCSettingsPane::NewRangeControl(ICaptureParam* binding,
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

void CMIDICCSettingsPane::AddParameterRow(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts, int index)
{
    const DataModel::Objects::IConstCaptureParam* param = m_params.GetAt(index);
    IMIDICCSetting* setting = m_settings.GetAt(index);
    if (param == nullptr || setting == nullptr)
        return;
    const DataModel::Objects::IConstParamInfo& info = param->GetInfo();
    CRowControls row;
    table.AddRow();
    table.AddLabel(info.GetName() != nullptr ? info.GetName() : "", fonts.standard, Core::Align::kHAlignLeft);
    if (isOutput) {
        ICaptureParam* automation = Keep(NewSettingBinding<bool>(*setting, &IMIDICCSetting::IsAutomationEnabled,
                                                                 &IMIDICCSetting::EnableAutomation,
                                                                 MakeInfo(kBoolean, 0, 1, 0)));
        m_allLinks[0]->AddTarget(automation);
        row.automation = KeepControl(new CGUISysParamCheckBox(automation));
        table.AddControl(*row.automation);
    }
    ICaptureParam* midi = Keep(NewSettingBinding<bool>(*setting, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::EnableMIDI,
                                                       MakeInfo(kBoolean, 0, 1, 0)));
    m_allLinks[1]->AddTarget(midi);
    row.midi = KeepControl(new CGUISysParamCheckBox(midi));
    table.AddControl(*row.midi);

    ICaptureParam* channel = Keep(NewSettingBinding<int>(*setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                                                         MakeInfo(kInteger, GetMinChannel(), 16, GetMinChannel())));
    m_allLinks[2]->AddTarget(channel);
    ICaptureParam* number = Keep(NewSettingBinding<int>(*setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                                                        MakeInfo(kInteger, 0, 127, 65)));
    for (auto [box, binding] : {std::pair{&row.channel, channel}, std::pair{&row.number, number}}) {
        *box = KeepControl(new CGUISysParamTextEditBox(binding));
        (*box)->SetSize(Core::C2DSize(30, 20));
        (*box)->GetControl().GetFormatter().SetTextTemplate("{value}");
        table.AddControl(**box);
    }

    // While "Learn" is down, the last control change received goes into channel and number.
    ICaptureParam* learn = NewObject(kBoolean, 0, 1, 0);
    auto* learnLinks = NewMultipleLink();
    learnLinks->AddSource(learn);
    for (auto [source, target] : {std::pair{m_lastChannel, channel}, std::pair{m_lastNumber, number}}) {
        auto* link = m_links.emplace_back(std::make_unique<DataModel::Objects::CCaptureParamLink>(source, target)).get();
        learnLinks->AddTarget(Keep(NewEnableBinding(*link)));
    }
    m_exclusiveLearnLink->AddSource(learn);
    m_exclusiveLearnLink->AddTarget(learn);
    row.learn = KeepControl(new CGUISysParamCheckBox(learn));
    row.learn->SetButtonStyle(true);
    row.learn->SetSize(Core::C2DSize(60, 25));
    table.AddControl(*row.learn);
    table.AddEmpty(2);

    ICaptureParam* curve = Keep(NewSettingBinding<int>(*setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve,
                                                       MakeInfo(kInteger, 0, 12, 6)));
    m_allLinks[3]->AddTarget(curve);
    row.response = NewResponseList(curve, fonts.standard);
    table.AddControl(*row.response);
    AddResponseNames(*row.response);

    ICaptureParam* min = Keep(NewSettingBinding<double>(*setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                                                        RangeInfo(info, "Min ", info.GetMin())));
    ICaptureParam* max = Keep(NewSettingBinding<double>(*setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                                                        RangeInfo(info, "Max ", info.GetMax())));
    row.min = NewRangeControl(min, fonts.standard);
    row.max = NewRangeControl(max, fonts.standard);
    table.AddLightWidget(row.min);
    table.AddLightWidget(row.max);

    for (Core::IEnable* control : std::initializer_list<Core::IEnable*>{
             row.automation, row.midi, row.channel, row.number, row.learn, row.response, row.min, row.max})
        if (control != nullptr)
            LinkEnableToUseGlobal(*control, *m_useGlobalLink);
    m_rows.push_back(row);
}

} // namespace Zorvik::Audio::Plugin
