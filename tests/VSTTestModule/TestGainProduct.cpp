// The product of the test module: the stereo gain filter, without editor, given to the module
// entry through the plug-in definition, so the tests load a module built as the product's is
// and drive it through the VST 2 ABI from a host.
#include "TestGainFilter.h"
#include "Zorvik/Audio/Plugin/CPackageInfo.h"
#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"

namespace ZorvikExt::VSTPlugin {

bool CheckPackagedProject()
{
    return true;
}

int GetPluginUniqueID()
{
    return ('Z' << 24) | ('t' << 16) | ('G' << 8) | 'n';
}

Zorvik::Audio::DSP::IFilter* CreatePluginFilter()
{
    return new ZorvikTest::CTestGainFilter();
}

Zorvik::Audio::Plugin::IPluginGUI* CreatePluginGUI(const Zorvik::Audio::DSP::IFilter&)
{
    return nullptr;
}

double GetDefaultOutputDataRate()
{
    return 50.0;
}

const Zorvik::Audio::DSP::IConstFilterProductInfo* GetPluginProductInfo()
{
    static const Zorvik::Audio::DSP::CFilterProductInfo product(
        "Zorvik Tests", "Test Gain Product", "1.2.3", "", "", Zorvik::Audio::DSP::kCategoryEffect, "Test Gain");
    return &product;
}

const Zorvik::Audio::Plugin::IPackageInfo* GetPluginPackageInfo()
{
    static const Zorvik::Audio::Plugin::CPackageInfo package("Zorvik Tests", "Test Gain", "");
    return &package;
}

void GetPluginOptions(Zorvik::Audio::Plugin::CAudioPluginOptions& options)
{
    options.editorOptions[0] = false;
    options.editorOptions[1] = true;
}

Zorvik::Audio::Plugin::IPluginModelFactory* GetPluginModelFactory()
{
    return nullptr;
}

} // namespace ZorvikExt::VSTPlugin
