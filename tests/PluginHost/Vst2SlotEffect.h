#pragma once

#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include <vector>

namespace PluginHostTests {

// The effect of the VST 2 plug-in a slot value holds; null when it holds none.
inline Platform::Vst2::AEffect* EffectOf(Zorvik::Audio::VSTHost::CVSTPluginPropertyValue& slot)
{
    auto* adapter = slot.GetPlugin() != nullptr
                        ? dynamic_cast<Zorvik::Audio::VSTHost::CVSTPluginAdapter*>(slot.GetPlugin()->GetItem())
                        : nullptr;
    return adapter != nullptr ? adapter->GetEffect() : nullptr;
}

// Every parameter's value, as the plug-in answers it.
inline std::vector<float> ParamsOf(Platform::Vst2::AEffect* effect)
{
    std::vector<float> values;
    for (int i = 0; i < effect->numParams; ++i)
        values.push_back(effect->getParameter(effect, i));
    return values;
}

} // namespace PluginHostTests
