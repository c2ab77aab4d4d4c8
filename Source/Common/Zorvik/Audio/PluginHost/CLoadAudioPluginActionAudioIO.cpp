// The slot menu's "Audio I/O...": the channel map of the slot's plug-in, edited in the audio
// I/O window.
#include "Zorvik/Audio/DSP/CProcessorIOMap.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/CAudioPluginIOWindow.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/SlotValueCopy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

using DataModel::Objects::IDynamicPropertyValue;

// Both host channel counts of the window: the larger of the connected counts.
int HostChannels(const DataModel::Objects::IConstCaptureParam& inputs,
                 const DataModel::Objects::IConstCaptureParam& outputs)
{
    const double larger = std::max(std::round(inputs.GetValue()), std::round(outputs.GetValue()));
    return larger > 0.0 ? static_cast<int>(std::min(larger, double(DSP::CProcessorIOMap::MaxChannels))) : 0;
}

} // namespace

bool CLoadAudioPluginAction::CanEditAudioIO() const
{
    return m_pluginProperty != nullptr && m_plugin != nullptr && HasPluginValue() && m_connectedInputs != nullptr
           && m_connectedOutputs != nullptr;
}

void CLoadAudioPluginAction::EditAudioIO()
{
    if (!CanEditAudioIO())
        return;
    IAudioPluginPropertyValue* value = GetSlotValue();
    DSP::CProcessorIOMap map = value->GetIOMap();
    const int hostChannels = HostChannels(*m_connectedInputs, *m_connectedOutputs);
    CAudioPluginIOWindow window(map, m_plugin->GetAudioProcessor(), hostChannels, hostChannels);
    const char* custom = GetCustomName();
    const char* pluginName = value->GetPluginName();
    std::string title = custom != nullptr ? custom : pluginName != nullptr ? pluginName : "";
    window.SetTitle((title + " Audio I/O").c_str());
    if (!window.ShowModal(m_widget))
        return;
    // The slot may have changed while the window ran.
    value = GetSlotValue();
    if (value != nullptr && map != value->GetIOMap())
        StoreIOMap(map);
}

void CLoadAudioPluginAction::StoreIOMap(const DSP::CProcessorIOMap& map)
{
    bool read = false;
    const std::unique_ptr<IDynamicPropertyValue> replacement = CopySlotValue(
        m_constPluginProperty->GetValue(), &m_pluginProperty->GetInfo(), m_global, BuildAudioInitSetup(), &read);
    // A value that did not take the record would lose the slot's plug-in: the slot keeps its own.
    auto* slotValue = replacement != nullptr ? static_cast<IAudioPluginPropertyValue*>(
                                                   replacement->GetInterface(IAudioPluginPropertyValue::InterfaceGUID))
                                             : nullptr;
    if (!read || slotValue == nullptr)
        return;
    slotValue->SetIOMap(map);
    m_pluginProperty->BeginCapture();
    m_pluginProperty->SetValue(*replacement);
    m_pluginProperty->EndCapture();
}

} // namespace Zorvik::Audio::PluginHost
