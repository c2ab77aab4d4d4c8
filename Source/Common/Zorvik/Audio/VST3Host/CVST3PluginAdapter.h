#pragma once

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/VST3Host/CVST3Preset.h"
#include "Zorvik/Audio/VST3Host/CVST3PresetFile.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CVST3HostApplication;

namespace Zorvik::Audio::VSTHost {
class CVSTEffectFailure;
}

namespace Zorvik::Audio::VST3Host {

class CVST3AudioProcessor;
class CVST3ComponentHandler;
class CVST3EditorAdapter;
class CVST3Module;

// One hosted VST 3 plug-in: its module, its component and controller (connected, both
// initialised with a host context of their own), its processor, editor, programs and preset
// files, and its state ("version", "bypassed", "chunk", "controllerChunk"). A plug-in that fails
// in a call of ours is called no more but to end it (VST3PluginCalls.h); one that ended the
// thread it was called on keeps its module loaded for the rest of the process.
class CVST3PluginAdapter final : public Plugin::IAudioPlugin {
public:
    // The category of the product information for a class's sub-categories.
    static int GetCategoryFromSubCategories(const char* subCategories);

    // The class of the module brought up, or null with the reason (when asked for) and nothing
    // left loaded; refused when it declares more channels or parameters than can be hosted
    // (HostedPluginLimits.h). The caller owns the result.
    static CVST3PluginAdapter* LoadPlugin(const char* path, const Steinberg::FUID& classID,
                                          std::string* reason = nullptr);
    // The module's audio classes (ID, name) in factory order; empty when it does not come up.
    static std::vector<std::pair<Steinberg::FUID, std::string>> ListAudioModuleClasses(const char* path);
    // What the load check's helper does with a module: brings it up to its factory, makes the
    // class's component (an invalid ID: none), initialises and terminates it, and closes the
    // module. False, with the reason, when the module or the class refuses.
    static bool TryPlugin(const char* path, const Steinberg::FUID& classID, std::string* reason);

    ~CVST3PluginAdapter() override;
    CVST3PluginAdapter(const CVST3PluginAdapter&) = delete;
    CVST3PluginAdapter& operator=(const CVST3PluginAdapter&) = delete;

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_product; }
    Plugin::IAudioProcessor& GetAudioProcessor() override;
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override { return m_presets; }
    System::IFileLoader* GetPresetLoader() override { return &m_presetFile; }
    System::IFileSaver* GetPresetSaver() override { return &m_presetFile; }
    const char* TakeStateRefusal() override { return m_stateRefusal.exchange(nullptr); }

    // False, without the component's chunk, when its state fails or would pass
    // Plugin::kMaxHostedStateBytes (CVST3StateStream).
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    CVST3AudioProcessor& GetVST3Processor() { return *m_processor; }
    // The plug-in's first failure in a call of ours, if any.
    VSTHost::CVSTEffectFailure& GetFailure() { return *m_failure; }
    Steinberg::Vst::IEditController* GetController() const { return m_controller; }

    // What a load hands to the adapter.
    struct CParts;

private:
    CVST3PluginAdapter(CParts& parts, const DSP::IConstFilterProductInfo& product);
    // The load's calls into the module, fenced by LoadPlugin: the adapter, or null with the reason.
    static CVST3PluginAdapter* BringUp(CParts& parts, const Steinberg::TUID cid, const char* path, std::string* reason);
    // What a failed load lets go of: released, or (the thread ended in it) left as it is.
    static void ReleaseParts(CParts& parts);
    static void LeaveParts(CParts& parts);

    // The construction's calls into the plug-in.
    void SetUp(CParts& parts, const DSP::IConstFilterProductInfo& product);
    void ConnectComponentAndController(bool connect);
    // The state's reading and writing, fenced by SerializeTo and DeSerializeFrom.
    bool WriteState(Serialization::IWriteDataStream& stream) const;
    bool ReadState(const Serialization::IReadDataStream& stream);
    // The controller's values of the parameters a host may set, by id, normalized.
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> GetSettableParamValues() const;
    void BuildPresets();

    DSP::CFilterProductInfo m_product;
    // Before everything that calls the plug-in: it outlives them.
    std::shared_ptr<VSTHost::CVSTEffectFailure> m_failure;
    std::unique_ptr<CVST3Module> m_module;
    Steinberg::Vst::IComponent* m_component;
    Steinberg::Vst::IEditController* m_controller;
    // Whether the controller is the component itself, initialised and terminated with it.
    bool m_controllerIsComponent;
    std::unique_ptr<CVST3AudioProcessor> m_processor;
    CVST3EditorAdapter* m_editor = nullptr;
    std::unique_ptr<CVST3HostApplication> m_host;
    CVST3ComponentHandler* m_handler = nullptr;
    CoreUtilities::TDynamicCollection<CVST3Preset, Plugin::IPreset> m_presets;
    CVST3PresetFile m_presetFile;
    // Written by the thread that saves the state (a host's), taken by the slot's window.
    mutable std::atomic<const char*> m_stateRefusal{nullptr};
};

} // namespace Zorvik::Audio::VST3Host
