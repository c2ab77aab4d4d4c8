/*
 * Stands in for a complete plug-in in host tests, with no module loaded. CFakeAudioPlugin owns a
 * processor, a preset list and a preset file handler and hands them out through the plug-in
 * interfaces, while tests steer and inspect the same objects through public fields. Setup picks
 * the configuration that GetIOConfiguration then reports, and calls leave their traces in setups,
 * processed, paths and loaded. Nothing here takes a lock, so a test that drives the plug-in from
 * several threads has to order its own access to those fields.
 */
#pragma once

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/CProcessInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/IFileLoader.h"
#include "Zorvik/System/IFileSaver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PluginHostTests {

namespace Plugin = Zorvik::Audio::Plugin;
namespace DSP = Zorvik::Audio::DSP;

// Parameters that any thread may change, as a plug-in's are; none at first.
class CFakeParams : public Zorvik::Containers::IVector<Plugin::IAudioProcessor::Param> {
public:
    using Param = Plugin::IAudioProcessor::Param;

    int GetCount() const override { return static_cast<int>(items.size()); }
    const Param* GetAt(int index) const override { return index >= 0 && index < GetCount() ? items[index].get() : nullptr; }
    Param* GetAt(int index) override { return index >= 0 && index < GetCount() ? items[index].get() : nullptr; }

    // A parameter from 0 to 1.
    Zorvik::DataModel::Objects::CMTCaptureParam& Add()
    {
        // The parameter lives on the heap behind its unique_ptr, so the returned reference stays
        // good when later calls to Add make the vector reallocate.
        auto& param = *items.emplace_back(std::make_unique<Zorvik::DataModel::Objects::CMTCaptureParam>());
        param.GetWritableInfo().SetMax(1.0);
        return param;
    }

    std::vector<std::unique_ptr<Zorvik::DataModel::Objects::CMTCaptureParam>> items;
};

// A processor whose configurations the test gives; it records every Setup and uses the chosen
// configuration (or the default one when the index lets it choose).
class CFakeAudioProcessor : public Plugin::IAudioProcessor {
public:
    // One call to Setup, held by value so that a test can compare it after the caller's own setup
    // object is gone.
    struct SetupCall {
        double sampleRate;
        Plugin::CAudioProcessSetup setup;
    };

    explicit CFakeAudioProcessor(DSP::CProcessInfo info) : m_info(std::move(info)) {}

    const DSP::IProcessInfo& GetProcessInfo() const override { return m_info; }
    // Before the first Setup m_chosen is -1; whenever the lookup yields no configuration, m_info
    // itself answers as the configuration, so a reference can be returned in either case.
    const DSP::IIOConfiguration& GetIOConfiguration() const override
    {
        const auto* chosen = m_info.GetConfigurations().GetAt(m_chosen);
        return chosen != nullptr ? *chosen : m_info;
    }
    int GetTailSize() const override { return -1; }
    int GetLatency() const override { return latency; }
    void Setup(double sampleRate, const Plugin::CAudioProcessSetup& setup) override
    {
        setups.push_back({sampleRate, setup});
        const int count = m_info.GetConfigurations().GetCount();
        // With two configurations, 0 and 1 are taken as given, while -1 and 2 fall back to the
        // default index. The call is recorded above with the index as it came in.
        const bool given = setup.configurationIndex >= 0 && setup.configurationIndex < count;
        m_chosen = given ? setup.configurationIndex : m_info.GetDefaultConfigurationIndex();
    }
    void StartProcessing() override { processing = true; }
    void Process(const Plugin::CAudioProcessData& data) override
    {
        // Counted before the callback runs, so onProcess already sees the current block in
        // processed. The check for an empty function is needed because calling one throws
        // std::bad_function_call.
        ++processed;
        if (onProcess)
            onProcess(data);
    }
    void Reserved() override {}
    void StopProcessing() override { processing = false; }
    void SetBypass(bool bypass) override
    {
        // Repeating the present state notifies nobody, so a listener that sets the same bypass
        // again from its callback does not loop.
        if (bypass == m_bypassed)
            return;
        // Stored before the notification, so a listener that asks IsBypassed gets the new value.
        m_bypassed = bypass;
        m_bypassChanged.Notify();
    }
    bool IsBypassed() const override { return m_bypassed; }
    Zorvik::Core::IEventProvider* GetBypassChangedEvent() override
    {
        // Models a processor without the event: the host gets nullptr, though SetBypass still
        // changes the flag.
        if (!hasBypassEvent)
            return nullptr;
        return &m_bypassChanged;
    }
    const Zorvik::Containers::IVector<Param>& GetParams() const override { return params; }
    Zorvik::Containers::IVector<Param>& GetParams() override { return params; }
    // Does nothing: a test that wants a changed value has to change it through params.
    void SetParamValue(int, double) override {}

    std::vector<SetupCall> setups;
    bool processing = false;
    int processed = 0;
    int latency = 0;
    bool hasBypassEvent = true;
    CFakeParams params;
    // The processor's sound, when a test gives one.
    std::function<void(const Plugin::CAudioProcessData&)> onProcess;

private:

    DSP::CProcessInfo m_info;
    int m_chosen = -1;
    bool m_bypassed = false;
    Zorvik::Core::CEventProvider m_bypassChanged;
};

// Records the paths it is given; answers `succeeds`.
class CFakePresetFiles : public Zorvik::System::IFileLoader, public Zorvik::System::IFileSaver {
public:
    const char* GetFileFilter() const override { return "*.fxp;*.fxb"; }
    const char* GetDefaultFolder() const override { return defaultFolder.c_str(); }
    bool LoadFile(const char* path) override { return Record(path); }
    bool SaveFile(const char* path) override { return Record(path); }
    // Independent of succeeds: a test that wants a failure with a reason sets both, and an empty
    // refusal reads as nullptr.
    const char* GetRefusal() const override { return refusal.empty() ? nullptr : refusal.c_str(); }

    std::vector<std::string> paths;
    std::string defaultFolder;
    bool succeeds = true;
    std::string refusal;

private:
    bool Record(const char* path)
    {
        // The path is copied before the answer is given, so failed attempts are listed too; it
        // must not be null, since a string is built from it.
        paths.emplace_back(path);
        return succeeds;
    }
};

// Programs named as the test gives them; loading one records its index in `loaded`.
class CFakePresets : public Zorvik::Containers::IVector<Plugin::IPreset> {
public:
    class CPreset : public Plugin::IPreset {
    public:
        CPreset(CFakePresets& owner, std::string name, int index) : m_owner(owner), m_name(std::move(name)), m_index(index) {}
        const char* GetName() const override { return m_name.c_str(); }
        bool Load() override
        {
            m_owner.loaded.push_back(m_index);
            return true;
        }

    private:
        // A reference back to the list, which therefore has to stay at its address for as long as
        // its presets are used.
        CFakePresets& m_owner;
        std::string m_name;
        int m_index;
    };

    int GetCount() const override { return static_cast<int>(items.size()); }
    const Plugin::IPreset* GetAt(int index) const override { return index >= 0 && index < GetCount() ? items[index].get() : nullptr; }
    Plugin::IPreset* GetAt(int index) override { return index >= 0 && index < GetCount() ? items[index].get() : nullptr; }

    // "Program 1" onwards.
    void AddNumbered(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Numbering goes on from what the list holds: AddNumbered(2) and then AddNumbered(1)
            // end with "Program 3" at index 2.
            const int index = GetCount();
            items.push_back(std::make_unique<CPreset>(*this, "Program " + std::to_string(index + 1), index));
        }
    }

    std::vector<std::unique_ptr<CPreset>> items;
    std::vector<int> loaded;
};

// A plug-in named `name` around a fake processor; its state is one integer, `state`.
class CFakeAudioPlugin : public Plugin::IAudioPlugin {
public:
    CFakeAudioPlugin(const char* name, DSP::CProcessInfo info)
        : m_product("Fake Maker", name, "1.0", "", "", 0), m_processor(std::move(info))
    {
    }

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_product; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return m_processor; }
    Plugin::IPluginEditor* GetEditor() override { return editor; }
    Zorvik::Containers::IVector<Plugin::IPreset>& GetPresets() override { return presets; }
    // Loader and saver are one object, so paths mixes loads and saves in call order; clearing a
    // flag makes the plug-in offer nullptr for that direction.
    Zorvik::System::IFileLoader* GetPresetLoader() override { return readsPresetFiles ? &m_presetFiles : nullptr; }
    Zorvik::System::IFileSaver* GetPresetSaver() override { return writesPresetFiles ? &m_presetFiles : nullptr; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt32("state", state);
    }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt32("state", &state);
    }

    CFakeAudioProcessor& GetFakeProcessor() { return m_processor; }
    CFakePresetFiles& GetPresetFiles() { return m_presetFiles; }

    int state = 0;
    CFakePresets presets;
    bool readsPresetFiles = true;
    bool writesPresetFiles = true;
    // Not owned; none unless the test gives one.
    Plugin::IPluginEditor* editor = nullptr;

private:
    DSP::CFilterProductInfo m_product;
    CFakeAudioProcessor m_processor;
    CFakePresetFiles m_presetFiles;
};

} // namespace PluginHostTests
