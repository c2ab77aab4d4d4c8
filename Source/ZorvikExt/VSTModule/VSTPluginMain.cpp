#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"

#include <memory>

namespace Vst2 = Platform::Vst2;

namespace {

bool HostAnswersVersion(Vst2::audioMasterCallback host)
{
    return host(nullptr, Vst2::audioMasterVersion, 0, 0, nullptr, 0.0f) != 0;
}

} // namespace

// The module's only entry point: one effect instance per call, handed to the host as its
// AEffect record; null when no instance can be made.
extern "C" __attribute__((visibility("default"))) Vst2::AEffect* VSTPluginMain(Vst2::audioMasterCallback host)
{
    using namespace ZorvikExt::VSTPlugin;
    if (host == nullptr || !HostAnswersVersion(host))
        return nullptr;
    if (!CheckPackagedProject())
        return nullptr;
    const int uniqueID = GetPluginUniqueID();
    std::unique_ptr<Zorvik::Audio::DSP::IFilter> filter(CreatePluginFilter());
    if (filter == nullptr)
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
    filter->Setup(44100.0, setup);
    Platform::AudioEffect* effect = CreatePluginEffect(host, filter.release());
    if (effect == nullptr)
        return nullptr;
    effect->setUniqueID(uniqueID);
    return effect->getAeffect();
}

// Hosts on this system look the entry point up under the name "main" as well; C++ cannot
// declare a function of that name with this type, so the assembler gives it a second name.
__asm__(".globl main\n\t.type main, @function\n\t.set main, VSTPluginMain");
