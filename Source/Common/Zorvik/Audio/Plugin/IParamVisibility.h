#pragma once

#include "Zorvik/Audio/Plugin/IAudioProcessor.h"

namespace Zorvik::Audio::Plugin {

// What a hosted parameter may tell beyond its description: whether the plug-in hides it from
// its users (a value it keeps for itself, such as its block size or sample rate). Parameters
// that do not offer it are shown.
class IParamVisibility {
public:
    virtual bool IsHidden() const = 0;
    virtual ~IParamVisibility() = default;
};

// A null parameter counts as hidden: there is nothing to show.
inline bool IsHiddenParam(const IAudioProcessor::Param* param)
{
    if (param == nullptr)
        return true;
    const auto* visibility = dynamic_cast<const IParamVisibility*>(param);
    return visibility != nullptr && visibility->IsHidden();
}

} // namespace Zorvik::Audio::Plugin
