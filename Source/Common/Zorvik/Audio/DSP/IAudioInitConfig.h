#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"

namespace Zorvik::Audio::DSP {

class IProcessInfo;

// A policy a skin or plug-in model publishes as "AudioInitConfig" in a property's metadata: it
// narrows the set-up a hosted processor gets from the one its host requested.
class IAudioInitConfig {
public:
    static constexpr char InterfaceGUID[] = "{A0BE585B-1E48-4115-926B-735420DD2024}";

    // Fills `result` with the set-up to use for a processor of that description and returns it.
    virtual CAudioInitSettings& GetAudioInit(CAudioInitSettings& result, const IProcessInfo& processor,
                                             const CAudioInitSettings& requested) const = 0;
    virtual ~IAudioInitConfig() = default;
};

} // namespace Zorvik::Audio::DSP
