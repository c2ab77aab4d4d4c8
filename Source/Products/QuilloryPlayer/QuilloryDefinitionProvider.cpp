// The module entry's questions, answered by the product's plug-in definition.
#include "CQuilloryModelFactory.h"
#include "QuilloryPluginDefinition.h"
#include "PluginsFilters/CQuilloryPlayer.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"
#include "Zorvik/SkinEngine/UI/OpenGL/SkinUIOpenGL.h"
#include "ZorvikExt/VSTModule/PluginDefinitionProvider.h"

namespace ZorvikExt::VSTPlugin {

bool CheckPackagedProject()
{
    return PluginsFilters::CheckPluginData();
}

int GetPluginUniqueID()
{
    return PluginsFilters::GetPluginUniqueID();
}

Zorvik::Audio::DSP::IFilter* CreatePluginFilter()
{
    return PluginsFilters::CreatePluginFilter();
}

Zorvik::Audio::Plugin::IPluginGUI* CreatePluginGUI(const Zorvik::Audio::DSP::IFilter& filter)
{
    // The skins of the editor run their scripts: every instance's entry sets that up, so that
    // it holds however the module was entered.
    Zorvik::AppEngineAngelScript::RegisterSkinScripting();
    // And their 3-D views and OpenGL widgets; the GL libraries open only when a skin shows one.
    Zorvik::AppEngine::RegisterSkinUIOpenGL();
    // Their render scripts' GL binding, looked up in the GL library when a skin first asks for it.
    Zorvik::AppEngineAngelScript::RegisterSkinScriptingOpenGL();
    // The filters of this product are the players CreatePluginFilter makes.
    const auto* player = dynamic_cast<const PluginsFilters::CQuilloryPlayer*>(&filter);
    return player != nullptr ? PluginsFilters::CreatePluginGUI(*player) : nullptr;
}

double GetDefaultOutputDataRate()
{
    return PluginsFilters::GetPluginOutputDataRate();
}

const Zorvik::Audio::DSP::IConstFilterProductInfo* GetPluginProductInfo()
{
    return PluginsFilters::GetPluginProductInfo();
}

const Zorvik::Audio::Plugin::IPackageInfo* GetPluginPackageInfo()
{
    return PluginsFilters::GetPluginPackageInfo();
}

void GetPluginOptions(Zorvik::Audio::Plugin::CAudioPluginOptions& options)
{
    PluginsFilters::GetPluginOptions(options);
}

Zorvik::Audio::Plugin::IPluginModelFactory* GetPluginModelFactory()
{
    static PluginsFilters::CQuilloryModelFactory factory;
    return &factory;
}

} // namespace ZorvikExt::VSTPlugin
