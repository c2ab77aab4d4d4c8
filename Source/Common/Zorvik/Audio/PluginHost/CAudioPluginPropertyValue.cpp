/*
 * Keeps the audio set-up a host asks for and hands it to the held plug-in's processor whenever the
 * request, the channel map or the plug-in changes. InitAudio, SetIOMap and InstallPlugin each
 * store their part first and then go through ApplyAudioInit, which starts again from the stored
 * request, so they may come in different orders. The plug-in and the policy sit behind shared
 * counts: a copy adds a reference to each, and the destructor gives its own back.
 */
#include "Zorvik/Audio/PluginHost/CAudioPluginPropertyValue.h"

#include "Zorvik/Audio/DSP/IAudioInitConfig.h"
#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/DSP/ProcessInfoUtils.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Zorvik::Audio::PluginHost {

namespace {

// The zero sample rate fails both CanApply and the test in InstallPlugin, so a value the host
// never initialised sets no processor up.
constexpr DSP::CAudioInitSettings kNoSetup{0.0, 0, -1, -1, 0, 0};

bool CanApply(const DSP::CAudioInitSettings& setup)
{
    // The test for finiteness is needed beside the comparison, because infinity is above 0 too. A
    // block size of 0 passes.
    return std::isfinite(setup.sampleRate) && setup.sampleRate > 0.0 && setup.maxBlockSize >= 0;
}

// Passes a state on to the stream and keeps what its writing answered: streams answer for the
// object's place, not for what went into it.
class CAnsweredState : public Serialization::ISerialize {
public:
    // Only a reference is kept, so the state must outlive this wrapper.
    explicit CAnsweredState(const Serialization::ISerialize& state) : m_state(state) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        m_written = m_state.SerializeTo(stream);
        return m_written;
    }
    bool WasWritten() const { return m_written; }

private:
    const Serialization::ISerialize& m_state;
    // Mutable because SerializeTo is const. It stays false when the stream never asks the object
    // to write itself.
    mutable bool m_written = false;
};

} // namespace

CAudioPluginPropertyValue::CAudioPluginPropertyValue() : m_effective(kNoSetup), m_requested(kNoSetup) {}

CAudioPluginPropertyValue::CAudioPluginPropertyValue(const CAudioPluginPropertyValue& other)
    : m_effective(other.m_effective), m_requested(other.m_requested), m_plugin(other.m_plugin),
      m_ioMap(other.m_ioMap), m_config(other.m_config)
{
    // The pointers were copied as they are, so each needs a reference of its own to balance the
    // Release in this copy's destructor.
    if (m_plugin != nullptr)
        m_plugin->AddRef();
    if (m_config != nullptr)
        m_config->AddRef();
}

CAudioPluginPropertyValue::~CAudioPluginPropertyValue()
{
    InstallPlugin(nullptr);
    DisconnectMetadata();
}

const void* CAudioPluginPropertyValue::GetInterface(const char* interfaceGUID) const
{
    return const_cast<CAudioPluginPropertyValue*>(this)->GetInterface(interfaceGUID);
}

void* CAudioPluginPropertyValue::GetInterface(const char* interfaceGUID)
{
    using CoreUtilities::StrEqual;
    if (StrEqual(interfaceGUID, ClassGUID))
        return this;
    // The casts matter: the result leaves as a void pointer, so it must already point at the base
    // that the caller will cast it back to.
    if (StrEqual(interfaceGUID, IAudioPluginPropertyValue::InterfaceGUID))
        return static_cast<IAudioPluginPropertyValue*>(this);
    if (StrEqual(interfaceGUID, DSP::IAudioInit::InterfaceGUID))
        return static_cast<DSP::IAudioInit*>(this);
    if (StrEqual(interfaceGUID, Plugin::IPreferencesConnect::InterfaceGUID))
        return static_cast<Plugin::IPreferencesConnect*>(this);
    if (StrEqual(interfaceGUID, Plugin::IMetadataConnect::InterfaceGUID))
        return static_cast<Plugin::IMetadataConnect*>(this);
    // Null for this interface tells a caller that the slot is empty; the impulse capture tests for
    // a running plug-in this way.
    if (m_plugin != nullptr && StrEqual(interfaceGUID, Plugin::IAudioPlugin::InterfaceGUID))
        return m_plugin->GetItem();
    if (StrEqual(interfaceGUID, DSP::CProcessorIOMap::ClassGUID))
        return &m_ioMap;
    return nullptr;
}

bool CAudioPluginPropertyValue::IsSameType(const IDynamicPropertyValue&) const
{
    return false;
}

DSP::CAudioInitSettings CAudioPluginPropertyValue::NarrowSetup(const DSP::CAudioInitSettings& requested) const
{
    // The policy judges a request against the processor's info, so without a plug-in the request
    // passes unchanged and is narrowed once one is installed.
    if (m_config == nullptr || m_plugin == nullptr)
        return requested;
    DSP::CAudioInitSettings narrowed = requested;
    const auto& info = m_plugin->GetItem()->GetAudioProcessor().GetProcessInfo();
    return m_config->GetItem()->GetAudioInit(narrowed, info, requested);
}

void CAudioPluginPropertyValue::InitAudio(const DSP::CAudioInitSettings& settings)
{
    const DSP::CAudioInitSettings candidate = NarrowSetup(settings);
    // Both have to match. ConnectMetadata brings in a policy without applying it, so the same
    // request can narrow to a new result that must still reach the processor.
    if (m_requested == settings && m_effective == candidate)
        return;
    m_requested = settings;
    m_effective = candidate;
    ApplyAudioInit(false);
}

void CAudioPluginPropertyValue::ApplyAudioInit(bool afterLoad)
{
    if (m_plugin == nullptr)
        return;
    DSP::CAudioInitSettings working = m_requested;
    if (m_config != nullptr) {
        // Narrowed afresh, since the stored result may date from before this plug-in or policy was
        // there.
        m_effective = NarrowSetup(m_requested);
        working = m_effective;
    }
    if (!CanApply(working))
        return;
    int inputs = working.connectedInputs;
    int outputs = working.connectedOutputs;
    if (m_ioMap.IsInUse()) {
        // A negative count in the map leaves the set-up's count alone.
        if (m_ioMap.GetInputsCount() >= 0)
            inputs = m_ioMap.GetInputsCount();
        if (m_ioMap.GetOutputsCount() >= 0)
            outputs = m_ioMap.GetOutputsCount();
    }
    Plugin::IAudioProcessor& processor = m_plugin->GetItem()->GetAudioProcessor();
    const DSP::IProcessInfo& info = processor.GetProcessInfo();
    // The processor's own limit comes last, so the map cannot exceed it: with 2 connected inputs,
    // a map of 6 and a processor of 4, the count goes from 2 to 6 to 4.
    inputs = std::min(inputs, info.GetInputs().GetCount());
    outputs = std::min(outputs, info.GetOutputs().GetCount());
    const int configuration =
        DSP::ProcessInfoUtils::FindBestConfiguration(info, inputs, outputs, working.inputBusses, working.outputBusses);
    processor.Setup(working.sampleRate, {afterLoad, working.maxBlockSize, 2, configuration, inputs, outputs});
}

void CAudioPluginPropertyValue::SetIOMap(const DSP::CProcessorIOMap& map)
{
    if (map == m_ioMap)
        return;
    // Stored before the call, which reads the map from the member. Without a plug-in it simply
    // waits for InstallPlugin.
    m_ioMap = map;
    ApplyAudioInit(false);
}

void CAudioPluginPropertyValue::ConnectMetadata(Runtime::INamedObjectsFactory& metadata)
{
    // The old policy goes first, so metadata that offers none leaves the slot without one.
    DisconnectMetadata();
    auto* config = static_cast<DSP::IAudioInitConfig*>(
        metadata.CreateObject("AudioInitConfig", DSP::IAudioInitConfig::InterfaceGUID));
    if (config == nullptr)
        return;
    m_config = new (std::nothrow) Core::MTRefCountItem<DSP::IAudioInitConfig*>(config);
    // The holder was not made, so the policy object still belongs to this method.
    if (m_config == nullptr)
        delete config;
}

void CAudioPluginPropertyValue::DisconnectMetadata()
{
    if (m_config != nullptr)
        m_config->Release();
    // Cleared so that a second call, such as the destructor's after an explicit disconnect, does
    // not release twice.
    m_config = nullptr;
}

void CAudioPluginPropertyValue::InstallPlugin(Plugin::IAudioPlugin* plugin)
{
    if (m_plugin != nullptr)
        m_plugin->Release();
    m_plugin = plugin != nullptr ? new Core::MTRefCountItem<Plugin::IAudioPlugin*>(plugin) : nullptr;
    // Replays a request that arrived while the slot was empty: InitAudio at 48000 only stores it,
    // and the processor gets it here, marked as following a load.
    if (m_plugin != nullptr && m_requested.sampleRate > 0.0)
        ApplyAudioInit(true);
}

bool CAudioPluginPropertyValue::WritePluginState(Serialization::IWriteDataStream& stream, const char* key,
                                                 const Serialization::ISerialize& state)
{
    const CAnsweredState answered(state);
    // WriteObject has to run first, as it is what fills in the answer. A stream answering true for
    // a state that answered false gives false.
    return stream.WriteObject(key, answered) && answered.WasWritten();
}

} // namespace Zorvik::Audio::PluginHost
