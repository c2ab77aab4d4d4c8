/*
 * Tells the user why the slot's plug-in is not running, or what is incomplete about one that is.
 * The reasons of both hosted formats are read from the slot's value into one struct, and go to a
 * message box or, through WriteSlotReason, to the message parameter. PollRunningPlugin adds what
 * turns up while a plug-in runs: it replaces the value of one that failed and reports a state that
 * could not be saved.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"

#include <memory>

namespace Zorvik::Audio::PluginHost {

namespace {

// What a slot value of the hosted formats says of its plug-in.
struct CSlotReasons {
    std::string loadError;
    // The load error is a failure of the plug-in itself, its module loaded.
    bool pluginFailed = false;
    // Used while the plug-in runs; loadError is used when it does not.
    std::string partialState;
    std::string path;
};

template <class TValue>
CSlotReasons ReadReasons(const TValue& value, const std::string& path)
{
    return {value.GetLoadError(), value.HasPluginFailed(), value.GetPartialState(), path};
}

// Nothing for a value of another kind.
CSlotReasons FindReasons(const IAudioPluginPropertyValue& value)
{
    // The two classes share the getters ReadReasons needs but name their path differently, so the
    // path is passed in apart.
    if (const auto* vst = static_cast<const VSTHost::CVSTPluginPropertyValue*>(
            value.GetInterface(VSTHost::CVSTPluginPropertyValue::ClassGUID)))
        return ReadReasons(*vst, vst->GetModulePath());
    if (const auto* vst3 = static_cast<const VST3Host::CVST3PluginPropertyValue*>(
            value.GetInterface(VST3Host::CVST3PluginPropertyValue::ClassGUID)))
        return ReadReasons(*vst3, vst3->GetPath());
    return {};
}

} // namespace

void CLoadAudioPluginAction::ShowEditorOrReport(bool show, bool updateParameter)
{
    SetEditorVisible(show, updateParameter);
    ShowLoadErrorReport();
}

void CLoadAudioPluginAction::ShowLoadErrorReport()
{
    const IAudioPluginPropertyValue* value = GetSlotValue();
    // An empty slot is no error, and a running plug-in has nothing to report here.
    if (m_plugin != nullptr || value == nullptr || m_widget == nullptr)
        return;
    const std::string name = value->GetPluginName();
    const CSlotReasons reasons = FindReasons(*value);
    if (reasons.pluginFailed) {
        // Its module loaded: what to check for a load is beside the point, the failure is not.
        ShowBox(false, ("Error Running " + name).c_str(), reasons.loadError,
                "The plug-in:\n" + reasons.path
                    + "\n\nThe slot keeps it with its settings until you choose \"No Plug-in\".");
        return;
    }
    const std::string caption = "Error Loading " + name;
    if (value->GetInterface(VSTHost::CVSTPluginPropertyValue::ClassGUID) != nullptr) {
        ShowBox(false, caption.c_str(),
                "Could not load the following plug-in:\n" + reasons.path
                    + "\n\nPlease check that your VST plug-in is properly installed and 64-bit compatible.\n\nYou may "
                      "also want to verify your vst plug-ins directory in the preferences.",
                reasons.loadError);
        return;
    }
    // This text gives the name in place of a path. A value that answers to neither class gets no
    // box.
    if (value->GetInterface(CAudioPluginPropertyValue::ClassGUID) == nullptr)
        return;
    ShowBox(false, caption.c_str(),
            "Could not load the following plug-in:\n" + name
                + "\n\nPlease check that your plug-in is properly installed and 64-bit compatible.\n",
            reasons.loadError);
}

void CLoadAudioPluginAction::WriteSlotReason()
{
    const IAudioPluginPropertyValue* value = GetSlotValue();
    const CSlotReasons reasons = value != nullptr ? FindReasons(*value) : CSlotReasons();
    // A plug-in that could not be loaded, as opposed to one that failed, gives an empty reason
    // here; ShowLoadErrorReport covers it. The conditional yields a temporary string, which the
    // reference keeps alive to the end of the method.
    const std::string& reason = m_plugin != nullptr ? reasons.partialState
                                : reasons.pluginFailed ? reasons.loadError
                                                       : std::string();
    // An unchanged reason opens no gesture on the message parameter, however often the slot is
    // reloaded.
    if (reason == m_shownReason)
        return;
    // Another message written since stays.
    const char* shown = m_message != nullptr ? m_message->GetValue() : nullptr;
    // If "A" was shown and the message now reads "B", an empty reason leaves "B" in place; had it
    // still read "A", it would be cleared. A new reason that is not empty replaces either.
    if (!reason.empty() || (shown != nullptr && m_shownReason == shown))
        WriteCaptured(m_message, reason.c_str());
    m_shownReason = reason;
}

void CLoadAudioPluginAction::PollRunningPlugin()
{
    // A failed plug-in is dealt with first; ReportStateRefusal then reads m_plugin afresh.
    DropFailedPlugin();
    ReportStateRefusal();
}

void CLoadAudioPluginAction::DropFailedPlugin()
{
    // The slot's value is handed over only while a plug-in is loaded.
    const auto* renewable = DataModel::Objects::FindRenewable(m_plugin != nullptr ? GetSlotValue() : nullptr);
    // The made value is owned here and destroyed at the end of the method; the property is given a
    // reference to it. Null means that there is nothing to replace.
    const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> renewed(
        renewable != nullptr ? renewable->MakeRenewedValue() : nullptr);
    // Not the user's edit: the value the slot took from its session, without what failed.
    if (renewed != nullptr && m_pluginProperty != nullptr)
        m_pluginProperty->SetValue(*renewed);
}

void CLoadAudioPluginAction::ReportStateRefusal()
{
    // Null, also given without a plug-in, ends the poll with no box.
    const char* refusal = m_plugin != nullptr ? m_plugin->TakeStateRefusal() : nullptr;
    if (refusal == nullptr)
        return;
    const IAudioPluginPropertyValue* value = GetSlotValue();
    const std::string name = value != nullptr ? value->GetPluginName() : "";
    ShowBox(true, ("Error Saving " + name).c_str(),
            "Could not save the state of the following plug-in:\n" + name
                + "\n\nWhat was saved meanwhile holds the plug-in without its settings.",
            refusal);
}

} // namespace Zorvik::Audio::PluginHost
