#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginOptions.h"

namespace Zorvik::Audio::DSP {
class IFilter;
class IConstFilterProductInfo;
} // namespace Zorvik::Audio::DSP

namespace Zorvik::Audio::Plugin {
class IPluginGUI;
class IPluginModelFactory;
class IPackageInfo;
} // namespace Zorvik::Audio::Plugin

// What the module entry asks of the product linked into the module: the product defines each
// of these functions once. The entry assembles one plug-in definition per instance from them
// (see VSTPluginMain.cpp); all of them may be called on any thread the host instantiates on.
namespace ZorvikExt::VSTPlugin {

// True when the product's packaged project loaded at module load; otherwise the product tells
// the user and answers false. Asked at every instantiation.
bool CheckPackagedProject();
// The VST unique ID of the product, the same for every instance.
int GetPluginUniqueID();
// A new filter of the product, owned by the caller from here on; null when none can be made.
Zorvik::Audio::DSP::IFilter* CreatePluginFilter();
// A new editor object of the instance whose filter CreatePluginFilter has just made, owned by
// the caller from here on; null for a product without editor. What the editor shows of the
// filter may be read from it: it is not set up yet and nothing else uses it.
Zorvik::Audio::Plugin::IPluginGUI* CreatePluginGUI(const Zorvik::Audio::DSP::IFilter& filter);
// Output-data steps per second.
double GetDefaultOutputDataRate();
// The product's texts and category; null to take the filter's. Not owned by the caller and
// alive as long as the module.
const Zorvik::Audio::DSP::IConstFilterProductInfo* GetPluginProductInfo();
// The package's manufacturer, name and component name. Not owned by the caller and alive as
// long as the module.
const Zorvik::Audio::Plugin::IPackageInfo* GetPluginPackageInfo();
// Fills the options of an instance; the record holds its own defaults when called.
void GetPluginOptions(Zorvik::Audio::Plugin::CAudioPluginOptions& options);
// Makes and loads the models of the instances' "Model" data folder; null for a product without
// models. Not owned by the caller and alive as long as the module.
Zorvik::Audio::Plugin::IPluginModelFactory* GetPluginModelFactory();

} // namespace ZorvikExt::VSTPlugin
