#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/System/HostCancellation.h"

#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"
#include "ZorvikExt/VSTPlugin/CVSTPlug.h"
#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include <memory>

namespace Vst2 = Platform::Vst2;

namespace {

// Before the effect exists, the entry's own fence stands for the effect's (CallHost): an
// exception makes no instance.
bool HostAnswersVersion(Vst2::audioMasterCallback host)
{
    const Platform::CHostCallbackCancellation hostSetting;
    return host(nullptr, Vst2::audioMasterVersion, 0, 0, nullptr, 0.0f) != 0;
}

void PrepareNoModel(Zorvik::AppEngine::ICustomAppModel*, const char*) {}

// The definition of one instance as the product gives it; the filter and the editor object
// belong to it until the effect takes them.
struct CModuleDefinition {
    Zorvik::Audio::Plugin::CAudioPluginDefinition definition;

    CModuleDefinition() = default;
    CModuleDefinition(const CModuleDefinition&) = delete;
    CModuleDefinition& operator=(const CModuleDefinition&) = delete;
    ~CModuleDefinition()
    {
        delete definition.filter;
        delete definition.gui;
    }

    void Fill()
    {
        using namespace ZorvikExt::VSTPlugin;
        definition.filter = CreatePluginFilter();
        definition.gui = definition.filter != nullptr ? CreatePluginGUI(*definition.filter) : nullptr;
        definition.defaultOutputDataRate = GetDefaultOutputDataRate();
        definition.productInfo = GetPluginProductInfo();
        definition.packageInfo = GetPluginPackageInfo();
        GetPluginOptions(definition.options);
        definition.modelPreparer = PrepareNoModel;
        definition.modelFactory = GetPluginModelFactory();
    }
    // The effect owns both from here on.
    void Release()
    {
        definition.filter = nullptr;
        definition.gui = nullptr;
    }
};

} // namespace

namespace ZorvikExt::VSTPlugin {

Vst2::AEffect* CreateModuleEffect(Vst2::audioMasterCallback host)
{
    if (host == nullptr || !HostAnswersVersion(host))
        return nullptr;
    if (!CheckPackagedProject())
        return nullptr;
    const int uniqueID = GetPluginUniqueID();
    CModuleDefinition module;
    module.Fill();
    if (module.definition.filter == nullptr)
        return nullptr;
    // A host that stops answering here gets nothing, and nothing built for it is kept.
    if (!HostAnswersVersion(host))
        return nullptr;
    Zorvik::Audio::DSP::FilterSetupData setup;
    setup.applyDefaults = true;
    setup.maxBlockSize = -1;
    setup.variationsCount = 2;
    setup.ioConfigurationIndex = -1;
    setup.inputsCount = -1;
    setup.outputsCount = -1;
    module.definition.filter->Setup(44100.0, setup);
    // The instance owns the filter and the editor object from its start, made or not.
    const Zorvik::Audio::Plugin::CAudioPluginDefinition definition = module.definition;
    module.Release();
    std::unique_ptr<CVSTPlug> effect(new CVSTPlug(host, definition));
    effect->setUniqueID(uniqueID);
    // Only a product with an editor object announces an editor to the host.
    if (Zorvik::Audio::Plugin::IPluginGUI* gui = effect->GetGUI())
        effect->InstallEditor(new VSTPlugEditor(effect.get(), gui));
    return effect.release()->getAeffect();
}

} // namespace ZorvikExt::VSTPlugin
