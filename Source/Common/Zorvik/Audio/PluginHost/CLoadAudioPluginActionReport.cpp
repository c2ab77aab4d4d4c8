#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"

#include <memory>

namespace Zorvik::Audio::PluginHost {

void CLoadAudioPluginAction::ShowEditorOrReport(bool show, bool updateParameter)
{
    SetEditorVisible(show, updateParameter);
    ShowLoadErrorReport();
}

void CLoadAudioPluginAction::ShowLoadErrorReport()
{
    const IAudioPluginPropertyValue* value = GetSlotValue();
    if (m_plugin != nullptr || value == nullptr || m_widget == nullptr)
        return;
    const std::string name = value->GetPluginName();
    const std::string caption = "Error Loading " + name;
    if (const auto* vst = static_cast<const VSTHost::CVSTPluginPropertyValue*>(
            value->GetInterface(VSTHost::CVSTPluginPropertyValue::ClassGUID))) {
        ShowBox(false, caption.c_str(),
                "Could not load the following plug-in:\n" + vst->GetModulePath()
                    + "\n\nPlease check that your VST plug-in is properly installed and 64-bit compatible.\n\nYou may "
                      "also want to verify your vst plug-ins directory in the preferences.",
                vst->GetLoadError());
        return;
    }
    if (value->GetInterface(CAudioPluginPropertyValue::ClassGUID) == nullptr)
        return;
    const auto* vst3 = static_cast<const VST3Host::CVST3PluginPropertyValue*>(
        value->GetInterface(VST3Host::CVST3PluginPropertyValue::ClassGUID));
    ShowBox(false, caption.c_str(),
            "Could not load the following plug-in:\n" + name
                + "\n\nPlease check that your plug-in is properly installed and 64-bit compatible.\n",
            vst3 != nullptr ? vst3->GetLoadError() : std::string());
}

void CLoadAudioPluginAction::PollRunningPlugin()
{
    DropFailedPlugin();
    ReportStateRefusal();
}

void CLoadAudioPluginAction::DropFailedPlugin()
{
    const auto* renewable = DataModel::Objects::FindRenewable(m_plugin != nullptr ? GetSlotValue() : nullptr);
    const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> renewed(
        renewable != nullptr ? renewable->MakeRenewedValue() : nullptr);
    // Not the user's edit: the value the slot took from its session, without what failed.
    if (renewed != nullptr && m_pluginProperty != nullptr)
        m_pluginProperty->SetValue(*renewed);
}

void CLoadAudioPluginAction::ReportStateRefusal()
{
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
