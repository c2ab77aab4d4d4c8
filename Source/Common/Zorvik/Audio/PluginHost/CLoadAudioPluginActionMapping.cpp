/*
 * Keeps the assignments between a hosted plug-in's parameters and the host's controls. Entry k of
 * the mapping table belongs to control k and names a slot and a parameter index. An edit copies
 * the held table, changes the copy and writes it back to m_paramMapping between BeginCapture and
 * EndCapture. ApplyMapping turns the stored table into live links, after ClearMappedParameters has
 * taken down the old ones. Learn mode keeps one place per hosted parameter in m_learners, so that
 * vector is indexed like the plug-in's parameter list.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/Plugin/IParamVisibility.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CMappedParameter.h"
#include "Zorvik/Audio/PluginHost/CParamLearner.h"
#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IConstStringInfo.h"
#include "Zorvik/DataModel/Objects/IParamPositionMapper.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/MessageBoxes.h"

#include <algorithm>
#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

Plugin::IAudioProcessor::Param* GetHostedParam(Plugin::IAudioPlugin* plugin, int index)
{
    return plugin != nullptr ? plugin->GetAudioProcessor().GetParams().GetAt(index) : nullptr;
}

} // namespace

void CLoadAudioPluginAction::WriteCaptured(WritableString* string, const char* text)
{
    // Null is accepted so that callers can pass m_message unchecked, as ResetAssignments does; the
    // text is then dropped.
    if (string == nullptr)
        return;
    string->BeginCapture();
    string->SetValue(text);
    string->EndCapture();
}

void CLoadAudioPluginAction::ShowErrorBox(const char* text, const char* caption) const
{
    // Without a widget there is no parent for the box, and the error goes unshown.
    if (m_widget != nullptr)
        GUI::ShowErrorMessageBox(m_widget->GetSystemObject(), text, caption);
}

const CParamsMappingTable* CLoadAudioPluginAction::GetMappingTable() const
{
    if (m_paramMapping == nullptr)
        return nullptr;
    // The pointer refers to the value held by the property, hence const: code that wants to edit
    // takes CopyMappingTable instead.
    return static_cast<const CParamsMappingTable*>(m_paramMapping->GetValue().GetInterface(CParamsMappingTable::ClassGUID));
}

CParamsMappingTable CLoadAudioPluginAction::CopyMappingTable() const
{
    const CParamsMappingTable* held = GetMappingTable();
    // A property that holds no mapping table yields an empty one, so a first assignment starts
    // from zero entries.
    return held != nullptr ? *held : CParamsMappingTable();
}

int CLoadAudioPluginAction::GetAssignedControl(int p) const
{
    const CParamsMappingTable* table = GetMappingTable();
    if (table == nullptr || m_slotIndex == -1 || p < 0)
        return -1;
    // The position in the table is the control's index. Entries of other slots share the table, so
    // both the slot and the parameter must match.
    for (int k = 0; k < table->GetCount(); ++k)
        if ((*table)[k].pluginPropIndex == m_slotIndex && (*table)[k].paramIndex == p)
            return k;
    return -1;
}

bool CLoadAudioPluginAction::AssignParameter(CParamsMappingTable& table, int p)
{
    // Minus one stands for "release everything this slot holds". It succeeds even when there was
    // nothing to clear, and entries of other slots stay.
    if (p == -1) {
        bool cleared = false;
        for (int k = 0; k < table.GetCount(); ++k)
            if (table[k].pluginPropIndex == m_slotIndex) {
                table[k].Clear();
                cleared = true;
            }
        // A message about an assignment of this slot no longer holds.
        if (cleared)
            WriteCaptured(m_message, "");
        return true;
    }
    // Below -1 names no parameter: nothing to assign it to.
    if (p < -1)
        return false;
    // Assigning works as a toggle. Take slot 2 and the entries (slot, parameter) = (2,5), empty,
    // (1,0): p = 5 clears entry 0 and ends as an unmapping, while p = 7 finds no match and lands
    // in entry 1, the first free one.
    int free = -1;
    int unassigned = -1;
    for (int k = 0; k < table.GetCount(); ++k) {
        CParamsMappingTable::PluginParamIndex& entry = table[k];
        // The scan continues after a match, so a parameter held by several controls is released
        // from them all; the message names the last.
        if (entry.pluginPropIndex == m_slotIndex && entry.paramIndex == p) {
            entry.Clear();
            unassigned = k;
        } else if (free == -1 && entry.IsEmpty() && entry.pluginPropIndex != m_slotIndex) {
            free = k;
        }
    }
    if (unassigned != -1) {
        WriteMappingMessage(p, unassigned, " unmapped from ");
        return true;
    }
    // The table grows by one entry at a time, up to the number of controls. With 3 full entries
    // and 4 controls, free becomes 3 and the table is resized to 4; with 3 controls the call fails
    // and leaves the table as it was.
    if (free == -1) {
        if (table.GetCount() >= GetControlCount())
            return false;
        free = table.GetCount();
        table.Resize(free + 1);
    }
    table[free].pluginPropIndex = m_slotIndex;
    table[free].paramIndex = p;

    WritableParam* control = free < GetControlCount() ? m_mappingParams[free] : nullptr;
    const Plugin::IAudioProcessor::Param* hosted = GetHostedParam(m_plugin, p);
    // The entry is already made, so this still counts as success; only the value transfer and the
    // message are left out.
    if (control == nullptr || hosted == nullptr)
        return true;
    const DataModel::Objects::IParamPositionMapper* from = hosted->GetInfo().GetPositionMapper();
    const DataModel::Objects::IParamPositionMapper* to = control->GetInfo().GetPositionMapper();
    // The control takes over the hosted parameter's present setting by way of its position, since
    // the two may have different ranges. With linear mappers, a value halfway through the hosted
    // range puts the control halfway through its own.
    if (from != nullptr && to != nullptr)
        WriteCaptured(control, to->PositionToValue(from->ValueToPosition(hosted->GetValue())));
    WriteMappingMessage(p, free, " mapped to ");
    return true;
}

void CLoadAudioPluginAction::WriteMappingMessage(int p, int k, const char* link)
{
    const WritableParam* control = GetControl(k);
    const Plugin::IAudioProcessor::Param* hosted = GetHostedParam(m_plugin, p);
    if (m_message == nullptr || control == nullptr || hosted == nullptr)
        return;
    // Gives, for example, "Cutoff mapped to Macro 1": hosted name, link, control name. The link
    // text must bring its own spaces.
    std::string text(hosted->GetInfo().GetName());
    text += link;
    text += control->GetInfo().GetName();
    WriteCaptured(m_message, text.c_str());
}

bool CLoadAudioPluginAction::AssignParameterAndStore(int p)
{
    if (m_paramMapping == nullptr)
        return false;
    m_paramMapping->BeginCapture();
    CParamsMappingTable copy = CopyMappingTable();
    const bool assigned = AssignParameter(copy, p);
    // A refused assignment writes nothing, yet the capture is still closed below.
    if (assigned)
        m_paramMapping->SetValue(copy);
    m_paramMapping->EndCapture();
    return assigned;
}

void CLoadAudioPluginAction::AssignParameterOrReport(int p)
{
    if (!AssignParameterAndStore(p))
        ShowErrorBox("Could not map parameter: all controls are already assigned.", "Parameter Mapping Failed");
}

void CLoadAudioPluginAction::ResetAssignments()
{
    // Clearing may blank the message, so the new text has to be written afterwards.
    if (AssignParameterAndStore(-1))
        WriteCaptured(m_message, "All assignments reset.");
}

void CLoadAudioPluginAction::MapAllParameters()
{
    if (m_paramMapping == nullptr)
        return;
    m_paramMapping->BeginCapture();
    CParamsMappingTable copy = CopyMappingTable();
    // Starting from a released slot matters: AssignParameter toggles, so a parameter that was
    // still assigned would be unmapped by the loop below.
    AssignParameter(copy, -1);
    if (m_constPluginProperty != nullptr && m_slotIndex != -1 && m_plugin != nullptr) {
        const Containers::IVector<Plugin::IAudioProcessor::Param>& params = m_plugin->GetAudioProcessor().GetParams();
        for (int p = 0; p < params.GetCount(); ++p) {
            // Parameters the plug-in hides are not the user's to map.
            if (Plugin::IsHiddenParam(params.GetAt(p)) || AssignParameter(copy, p))
                continue;
            if (m_message != nullptr)
                WriteCaptured(m_message, "Not enough controls for all parameters.");
            else if (m_widget != nullptr)
                GUI::ShowWarningMessageBox(m_widget->GetSystemObject(),
                                           "All parameters could not be mapped: not enough controls available.",
                                           "Not Enough Controls for All Parameters");
            break;
        }
    }
    // What was assigned before a failure stays.
    m_paramMapping->SetValue(copy);
    m_paramMapping->EndCapture();
}

void CLoadAudioPluginAction::ClearMappedParameters()
{
    // All learners are switched on here; ApplyMapping then switches off those whose parameter gets
    // a link.
    for (CParamLearner* learner : m_learners)
        if (learner != nullptr)
            learner->SetLearning(true);
    // Handlers of the links may still wait in the invoker: they run before the links go.
    for (CMappedParameter* link : m_mappedParameters)
        CParameterListener::DestroyAfterQueued(link, m_invoker);
    m_mappedParameters.clear();
    if (m_paramMapping == nullptr)
        return;
    const CParamsMappingTable* table = GetMappingTable();
    // An entry counts as assigned whichever slot owns it, so this slot does not reset the name or
    // enabled flag of a control that another slot uses.
    auto isAssigned = [table](int k) { return table != nullptr && k < table->GetCount() && !(*table)[k].IsEmpty(); };
    for (int k = 0; k < static_cast<int>(m_mappingNameStrings.size()); ++k)
        if (m_mappingNameStrings[k] != nullptr && !isAssigned(k)) {
            const char* text = m_mappingNameStrings[k]->GetInfo().GetDefaultValue();
            WriteCaptured(m_mappingNameStrings[k], text != nullptr ? text : "");
        }
    for (int k = 0; k < static_cast<int>(m_mappingEnabledParams.size()); ++k)
        if (!isAssigned(k))
            WriteCaptured(m_mappingEnabledParams[k], 0.0);
}

void CLoadAudioPluginAction::ApplyMapping()
{
    ClearMappedParameters();
    const CParamsMappingTable* table = GetMappingTable();
    if (m_constPluginProperty == nullptr || table == nullptr || m_slotIndex == -1 || m_plugin == nullptr)
        return;
    Containers::IVector<Plugin::IAudioProcessor::Param>& params = m_plugin->GetAudioProcessor().GetParams();
    // The table may be shorter or longer than the list of controls; only indexes valid in both are
    // visited.
    const int count = std::min(GetControlCount(), table->GetCount());
    for (int k = 0; k < count; ++k) {
        const CParamsMappingTable::PluginParamIndex& entry = (*table)[k];
        const int q = entry.paramIndex;
        Plugin::IAudioProcessor::Param* hosted = params.GetAt(q);
        if (entry.pluginPropIndex != m_slotIndex || hosted == nullptr || m_mappingParams[k] == nullptr)
            continue;
        m_mappedParameters.push_back(new CMappedParameter(m_invoker, hosted, m_mappingParams[k]));
        // An assigned parameter needs no learning. The vector is empty while learn mode is off and
        // holds null for hidden parameters.
        if (q < static_cast<int>(m_learners.size()) && m_learners[q] != nullptr)
            m_learners[q]->SetLearning(false);
        if (k < static_cast<int>(m_mappingNameStrings.size()))
            WriteCaptured(m_mappingNameStrings[k], hosted->GetInfo().GetName());
        if (k < static_cast<int>(m_mappingEnabledParams.size()))
            WriteCaptured(m_mappingEnabledParams[k], 1.0);
    }
}

void CLoadAudioPluginAction::ToggleLearnMode()
{
    m_learnMode = !m_learnMode;
    if (m_learnMode)
        StartLearning();
    else
        StopLearning();
}

void CLoadAudioPluginAction::StartLearning()
{
    // Existing learners are kept, so a second start does not add duplicates.
    if (!m_learners.empty() || m_constPluginProperty == nullptr || m_paramMapping == nullptr || m_slotIndex == -1
        || m_plugin == nullptr)
        return;
    Containers::IVector<Plugin::IAudioProcessor::Param>& params = m_plugin->GetAudioProcessor().GetParams();
    for (int p = 0; p < params.GetCount(); ++p) {
        Plugin::IAudioProcessor::Param* hosted = params.GetAt(p);
        // A hidden parameter changes without the user: it would take a control unasked.
        if (Plugin::IsHiddenParam(hosted)) {
            // The null keeps the later learners at their parameter's index, which ApplyMapping
            // relies on.
            m_learners.push_back(nullptr);
            continue;
        }
        // The last argument lets only parameters without a control start out learning.
        m_learners.push_back(new CParamLearner(m_invoker, hosted, m_live, p, GetAssignedControl(p) == -1));
    }
}

void CLoadAudioPluginAction::StopLearning()
{
    for (CParamLearner* learner : m_learners)
        CParameterListener::DestroyAfterQueued(learner, m_invoker);
    // StartLearning refuses to run until this vector is empty.
    m_learners.clear();
}

} // namespace Zorvik::Audio::PluginHost
