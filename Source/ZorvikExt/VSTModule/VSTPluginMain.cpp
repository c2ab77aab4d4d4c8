#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"
#include "ZorvikExt/VSTPlugin/CVSTPlug.h"
#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#if defined(ZORVIK_MODULE_SHOWS_X11)
#include "Platform/Backends/X11/X11DefaultDisplay.h"
#endif

namespace Vst2 = Platform::Vst2;

namespace {

bool HostAnswersVersion(Vst2::audioMasterCallback host)
{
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
        definition.gui = CreatePluginGUI();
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

// The module's only entry point: one effect instance per call, handed to the host as its
// AEffect record; null when no instance can be made.
extern "C" __attribute__((visibility("default"))) Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback host)
{
    using namespace ZorvikExt::VSTPlugin;
#if defined(ZORVIK_MODULE_SHOWS_X11)
    // The editor goes into the host's X window: the call makes the back-end part of the module
    // however it was linked.
    Platform::X11::RegisterX11DisplayAsDefault();
#endif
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
    auto* effect = new CVSTPlug(host, module.definition);
    module.Release();
    effect->setUniqueID(uniqueID);
    // Only a product with an editor object announces an editor to the host.
    if (Zorvik::Audio::Plugin::IPluginGUI* gui = effect->GetGUI())
        effect->InstallEditor(new VSTPlugEditor(effect, gui));
    return effect->getAeffect();
}

// Hosts on this system look the entry point up under the name "main" as well; C++ cannot
// declare a function of that name with this type, so the assembler gives it a second name.
__asm__(".globl main\n\t.type main, @function\n\t.set main, VSTPluginMain");
