#pragma once

#include "Zorvik/Audio/Plugin/CAudioPluginOptions.h"
#include "Zorvik/DataModel/AppEngine/ModelPreparer.h"

namespace Zorvik::Audio::DSP {
class IFilter;
class IConstFilterProductInfo;
} // namespace Zorvik::Audio::DSP

namespace Zorvik::Audio::Plugin {

class IPluginGUI;
class IPackageInfo;
class IPluginModelFactory;

// Everything a product gives to make one plug-in instance. The filter and the editor object
// pass to the internals, which destroy them; the infos are copied.
struct CAudioPluginDefinition {
    DSP::IFilter* filter = nullptr;
    IPluginGUI* gui = nullptr;
    // Output-data steps per second.
    double defaultOutputDataRate = 50.0;
    const DSP::IConstFilterProductInfo* productInfo = nullptr;
    const IPackageInfo* packageInfo = nullptr;
    CAudioPluginOptions options;
    // Runs before each model file of the plug-in is read.
    AppEngine::ModelPreparer modelPreparer = nullptr;
    // Makes and loads the plug-in's models (not owned; it outlives the instance). Without one
    // the plug-in has no model.
    IPluginModelFactory* modelFactory = nullptr;
};

} // namespace Zorvik::Audio::Plugin
