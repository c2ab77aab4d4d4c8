#pragma once

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/VSTHost/CVSTAudioProcessor.h"
#include "Zorvik/Audio/VSTHost/CVSTEditorAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Audio/VSTHost/CVSTPresetFile.h"
#include "Zorvik/System/IFileLoader.h"
#include "Zorvik/System/IFileSaver.h"
#include "Zorvik/System/ModuleFunctions.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorvik::Audio::VSTHost {

// One program of a hosted VST 2 plug-in.
class CVSTPreset : public Plugin::IPreset {
public:
    CVSTPreset(Platform::Vst2::AEffect* effect, int index) : m_effect(effect), m_index(index) {}
    const char* GetName() const override;
    // Only a program the plug-in has.
    bool Load() override;

private:
    Platform::Vst2::AEffect* m_effect;
    int m_index;
    mutable std::string m_name;
};

// The IAudioPlugin of one loaded VST 2.4 plug-in: its description, processor, programs and
// state. It owns the module: destroying it clears the effect's link to it, then stops processing
// and closes the effect on a thread of their own (RunOnEndThread), then frees the module. A
// plug-in that ended the thread it was called on is neither closed nor freed (see
// CVSTEffectFailure).
class CVSTPluginAdapter : public Plugin::IAudioPlugin {
public:
    // A module's sub-plug-ins: one with ID 0 for an ordinary module, those a shell lists (none
    // when its list is empty).
    class CVSTShellIterator {
    public:
        explicit CVSTShellIterator(const char* path) : m_path(path != nullptr ? path : "") {}
        ~CVSTShellIterator() { Close(); }
        CVSTShellIterator(const CVSTShellIterator&) = delete;
        CVSTShellIterator& operator=(const CVSTShellIterator&) = delete;

        bool IsDone() const { return m_id == -1; }
        void Close();
        void First();
        void Next();
        int GetID() const { return m_id; }
        const std::string& GetName() const { return m_name; }

    private:
        int m_id = -1;
        std::string m_name;
        std::string m_path;
        // A shell that fails lists nothing more.
        std::shared_ptr<CVSTEffectFailure> m_failure;
        System::ModuleHandle m_module = nullptr;
        Platform::Vst2::AEffect* m_effect = nullptr;
        bool m_isShell = false;
    };

    CVSTPluginAdapter(Platform::Vst2::AEffect* effect, System::ModuleHandle module, const char* fallbackName);
    ~CVSTPluginAdapter() override;
    CVSTPluginAdapter(const CVSTPluginAdapter&) = delete;
    CVSTPluginAdapter& operator=(const CVSTPluginAdapter&) = delete;

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_product; }
    Plugin::IAudioProcessor& GetAudioProcessor() override { return *m_processor; }
    Plugin::IPluginEditor* GetEditor() override { return m_editor.get(); }
    Containers::IVector<Plugin::IPreset>& GetPresets() override { return m_presets; }
    System::IFileLoader* GetPresetLoader() override { return &m_presetFiles; }
    System::IFileSaver* GetPresetSaver() override { return &m_presetFiles; }
    const char* TakeStateRefusal() override { return m_stateRefusal.exchange(nullptr); }

    // Identity, bypass, the bank chunk or the parameters, the program. False, without a chunk
    // and with the refusal kept for the user, when the plug-in reports one larger than
    // Plugin::kMaxHostedStateBytes.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // A state of another plug-in (its uniqueID) is refused. A state of the plug-in saved the
    // other way (parameters, chunk) than it saves now gives what it can: the parameters of a
    // state without a chunk are set; a chunk for a plug-in without chunks is not given. False
    // when the state was not taken whole, with why.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    const char* GetPartialStateReason() const override { return m_partialState; }

    // For the host callback.
    bool IsReady() const { return m_ready; }
    CVSTAudioProcessor& GetVSTProcessor() { return *m_processor; }
    // Null when the plug-in has no editor.
    CVSTEditorAdapter* GetVSTEditor() { return m_editor.get(); }
    Platform::Vst2::AEffect* GetEffect() const { return m_effect; }
    // The plug-in's first failure in a call of ours, if any.
    CVSTEffectFailure& GetFailure() { return *m_failure; }

private:
    // Sets the parameters the state holds; how many it held.
    int ReadParameters(const Serialization::IReadDataStream& stream);

    class CPresets : public Containers::IVector<Plugin::IPreset> {
    public:
        int GetCount() const override { return static_cast<int>(m_presets.size()); }
        const Plugin::IPreset* GetAt(int index) const override { return Find(index); }
        Plugin::IPreset* GetAt(int index) override { return Find(index); }
        std::vector<std::unique_ptr<CVSTPreset>>& GetVector() { return m_presets; }

    private:
        CVSTPreset* Find(int index) const
        {
            return index >= 0 && index < GetCount() ? m_presets[static_cast<std::size_t>(index)].get() : nullptr;
        }
        std::vector<std::unique_ptr<CVSTPreset>> m_presets;
    };

    bool m_ready = false;
    DSP::CFilterProductInfo m_product;
    System::ModuleHandle m_module;
    Platform::Vst2::AEffect* m_effect;
    // Before the parts that call the effect: it outlives them.
    std::shared_ptr<CVSTEffectFailure> m_failure;
    std::unique_ptr<CVSTAudioProcessor> m_processor;
    std::unique_ptr<CVSTEditorAdapter> m_editor;
    CPresets m_presets;
    CVSTPresetFile m_presetFiles;
    // Written by the thread that saves the state (a host's), taken by the slot's window.
    mutable std::atomic<const char*> m_stateRefusal{nullptr};
    // Why the last state read was not taken whole; null when it was. Read by the thread that
    // gave the state.
    const char* m_partialState = nullptr;
};

// Loads the module, runs its entry point for the sub-plug-in (0: an ordinary module) and
// returns its adapter; null, with the reason when asked, when the module fails the load check,
// cannot be loaded, has no entry point or gives no effect.
Plugin::IAudioPlugin* LoadVSTPlugin(const char* path, int shellPluginID, std::string* reason = nullptr);

// What the load check's helper does with a module: loads it, runs its entry point, opens and
// closes the effect and unloads it. False, with the reason, when the module refuses.
bool TryVSTPlugin(const char* path, int shellPluginID, std::string* reason);

// The (ID, name) pairs the module offers, in its order; none for a module that fails the load
// check.
std::vector<std::pair<int, std::string>> EnumerateVSTShellPlugins(const char* path);

} // namespace Zorvik::Audio::VSTHost
