#pragma once

#include "Platform/Vst2/AudioEffect.h"
#include "Zorvik/Audio/DSP/IFilter.h"

// What the module entry asks of the product linked into the module: the product defines
// these functions once per module.
namespace ZorvikExt::VSTPlugin {

// True when the product's project loaded; otherwise the product tells the user and answers
// false. Asked at every instantiation.
bool CheckPackagedProject();
// The VST unique ID of the product.
int GetPluginUniqueID();
// A new filter of the product, owned by the caller; null when none can be made.
Zorvik::Audio::DSP::IFilter* CreatePluginFilter();
// The effect of one instance around a filter that is set up already; the effect owns the
// filter from here on, even when it answers null.
Platform::AudioEffect* CreatePluginEffect(Platform::Vst2::audioMasterCallback host, Zorvik::Audio::DSP::IFilter* filter);

} // namespace ZorvikExt::VSTPlugin
