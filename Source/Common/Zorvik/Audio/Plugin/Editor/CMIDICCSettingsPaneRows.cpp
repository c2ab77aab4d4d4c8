/*
 * Builds one row of the MIDI control settings table and connects it to the rest of the page. Each
 * setting control edits a binding that reads and writes one field of the row's setting, and
 * several of these bindings also become targets of links shared by all rows, through which the
 * "All Parameters" row reaches them. The shared links and the last channel and number must
 * therefore exist before a row is added. Cells go into the table from left to right, so the order
 * of the calls is the order of the columns.
 */
#include "Zorvik/Audio/Plugin/Editor/CMIDICCSettingsPane.h"

#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"
#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"

#include "Platform/Win32/WindowState.h"

#include <string>

namespace Zorvik::Audio::Plugin {

using namespace SettingsPaneParts;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::ICaptureParam;

namespace {

// The caller names TProperty, while the getter and setter types are deduced. Every binding gets
// the setting's one changed event, whichever field it stands for.
template <class TProperty, class G, class S>
ICaptureParam* NewSettingBinding(IMIDICCSetting& setting, G getter, S setter, const CParamInfo& info)
{
    return NewBinding<IMIDICCSetting, TProperty>(&setting, getter, setter, setting.GetChangedEvent(), info);
}

// The parameter's own description, its name and default those of one end of the range.
CParamInfo RangeInfo(const DataModel::Objects::IConstParamInfo& param, const char* prefix, double defaultValue)
{
    // Copying the description first keeps whatever is not replaced below, so both ends of the
    // range are edited within the parameter's own limits. A parameter named "Gain" gives "Min
    // Gain" and "Max Gain"; one without a name gives the prefix alone.
    CParamInfo info(param);
    info.SetDefaultValue(defaultValue);
    info.SetName((std::string(prefix) + (param.GetName() != nullptr ? param.GetName() : "")).c_str());
    return info;
}

} // namespace

// The same index picks the parameter and its setting. If either is null, nothing is added to the
// table or to m_rows, so a position in m_rows can be lower than the parameter's index.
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
    // Slots of m_allLinks are 0 automation, 1 MIDI on, 2 channel and 3 curve. Slot 0 is used on
    // the output page only; on the input page row.automation stays null and no cell is added.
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

    // The output page offers channels 1 to 16, the input page 0 to 16, and the default is the
    // lowest one offered.
    ICaptureParam* channel = Keep(NewSettingBinding<int>(*setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                                                         MakeInfo(kInteger, GetMinChannel(), 16, GetMinChannel())));
    m_allLinks[2]->AddTarget(channel);
    ICaptureParam* number = Keep(NewSettingBinding<int>(*setting, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber,
                                                        MakeInfo(kInteger, 0, 127, 65)));
    // The pairs hold the addresses of the row's fields, so one loop both records each box in the
    // row and adds its cell, channel before number.
    for (auto [box, binding] : {std::pair{&row.channel, channel}, std::pair{&row.number, number}}) {
        *box = KeepControl(NewWholeNumberBox(binding));
        table.AddControl(**box);
    }

    // While "Learn" is down, the last control change received goes into channel and number.
    ICaptureParam* learn = NewObject(kBoolean, 0, 1, 0);
    // "Learn" is a value of the page, not a field of the setting. It drives the enable state of
    // two links, last channel to channel and last number to number, so both start and stop
    // together.
    auto* learnLinks = NewMultipleLink();
    learnLinks->AddSource(learn);
    for (auto [source, target] : {std::pair{m_lastChannel, channel}, std::pair{m_lastNumber, number}}) {
        // m_links holds pointers, so the link keeps its address when the vector grows and the
        // enable binding made from it stays valid.
        auto* link = m_links.emplace_back(std::make_unique<DataModel::Objects::CCaptureParamLink>(source, target)).get();
        learnLinks->AddTarget(Keep(NewEnableBinding(*link)));
    }
    // Being both source and target lets this row release the others and be released by them.
    m_exclusiveLearnLink->AddSource(learn);
    m_exclusiveLearnLink->AddTarget(learn);
    row.learn = KeepControl(new CGUISysParamCheckBox(learn));
    row.learn->SetButtonStyle(true);
    row.learn->SetSize(Core::C2DSize(60, 25));
    table.AddControl(*row.learn);
    // The caption goes to the native window, so this comes after AddControl.
    Platform::SetWindowText(row.learn->GetSystemObject(), "Learn");
    table.AddEmpty(2);

    ICaptureParam* curve = Keep(NewSettingBinding<int>(*setting, &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve,
                                                       MakeInfo(kInteger, 0, 12, 6)));
    m_allLinks[3]->AddTarget(curve);
    row.response = KeepControl(NewResponseList(curve, fonts.standard));
    table.AddControl(*row.response);
    AddResponseNames(*row.response, isOutput);

    // By default the controller covers the parameter's whole range: limits of -12 and 12 give a
    // default Min of -12 and a default Max of 12.
    ICaptureParam* min = Keep(NewSettingBinding<double>(*setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                                                        RangeInfo(info, "Min ", info.GetMin())));
    ICaptureParam* max = Keep(NewSettingBinding<double>(*setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                                                        RangeInfo(info, "Max ", info.GetMax())));
    row.min = NewRangeControl(min, fonts.standard);
    row.max = NewRangeControl(max, fonts.standard);
    table.AddLightWidget(row.min);
    table.AddLightWidget(row.max);

    // The element type is spelled out because the controls are of different classes and share only
    // IEnable. The null check passes over the automation box on the input page.
    for (Core::IEnable* control : std::initializer_list<Core::IEnable*>{
             row.automation, row.midi, row.channel, row.number, row.learn, row.response, row.min, row.max})
        if (control != nullptr)
            LinkEnableToUseGlobal(*control, *m_useGlobalLink);
    m_rows.push_back(row);
}

} // namespace Zorvik::Audio::Plugin
