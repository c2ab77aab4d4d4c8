#pragma once

#include "Zorvik/Audio/DSP/CProcessorIOMap.h"
#include "Zorvik/Audio/PluginHost/IAudioPluginPropertyValue.h"

namespace Zorvik::Audio::DSP {
class IAudioInitConfig;
}

namespace Zorvik::Audio::PluginHost {

// The common part of a plug-in slot's value: the plug-in held through a shared thread-safe
// count, the set-up the host requested and the one the processor got, the channel map, and the
// metadata's "AudioInitConfig" policy. Clones run the same plug-in instance. The formats add
// the module's identity, its state, cloning, serialisation and the preferences.
class CAudioPluginPropertyValue : public virtual IAudioPluginPropertyValue {
public:
    static constexpr char ClassGUID[] = "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}";

    // IDynamicObject: the class itself, its interfaces, the held plug-in and the map.
    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;

    // IDynamicPropertyValue: a slot never holds the same value as another, so every store of
    // one counts as a change.
    bool IsSameType(const IDynamicPropertyValue& other) const override;

    // IAudioInit
    void InitAudio(const DSP::CAudioInitSettings& settings) override;

    // IMetadataConnect
    void ConnectMetadata(Runtime::INamedObjectsFactory& metadata) override;
    void DisconnectMetadata() override;

    // IAudioPluginPropertyValue
    PluginRef* GetPlugin() override { return m_plugin; }
    const DSP::CProcessorIOMap& GetIOMap() const override { return m_ioMap; }
    void SetIOMap(const DSP::CProcessorIOMap& map) override;

    const DSP::CAudioInitSettings& GetRequestedSetup() const { return m_requested; }
    const DSP::CAudioInitSettings& GetEffectiveSetup() const { return m_effective; }

protected:
    CAudioPluginPropertyValue();
    // Shares both holders with the source.
    CAudioPluginPropertyValue(const CAudioPluginPropertyValue& other);
    CAudioPluginPropertyValue& operator=(const CAudioPluginPropertyValue&) = delete;
    ~CAudioPluginPropertyValue() override;

    // Holds a newly loaded plug-in (null: none) in place of the current one and sets it up when
    // the host has given a sample rate.
    void InstallPlugin(Plugin::IAudioPlugin* plugin);
    // Sets the held processor up with the requested set-up, narrowed by the policy and the map.
    // A set-up without a finite positive sample rate, or with a negative block size, is kept
    // but never given to the processor.
    void ApplyAudioInit(bool afterLoad);

    DSP::CProcessorIOMap& GetWritableIOMap() { return m_ioMap; }

    // Writes a plug-in's state into the record under the key; false when the state itself
    // failed, whatever the stream answers for the object.
    static bool WritePluginState(Serialization::IWriteDataStream& stream, const char* key,
                                 const Serialization::ISerialize& state);

private:
    using ConfigRef = Core::IRefCountItem<DSP::IAudioInitConfig*>;

    // The requested set-up as the policy narrows it for the held processor.
    DSP::CAudioInitSettings NarrowSetup(const DSP::CAudioInitSettings& requested) const;

    DSP::CAudioInitSettings m_effective;
    DSP::CAudioInitSettings m_requested;
    PluginRef* m_plugin = nullptr;
    DSP::CProcessorIOMap m_ioMap;
    ConfigRef* m_config = nullptr;
};

} // namespace Zorvik::Audio::PluginHost
