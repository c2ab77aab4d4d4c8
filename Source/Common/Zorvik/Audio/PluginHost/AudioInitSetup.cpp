/*
 * Turns the optional set-up parameters into plain audio settings, substituting a fixed fallback
 * for each one that is missing or, for the integer settings, out of range.
 */
#include "Zorvik/Audio/PluginHost/AudioInitSetup.h"

#include <cmath>

namespace Zorvik::Audio::PluginHost {

namespace {

// The parameter's value truncated to an int; the fallback without the parameter.
int TruncatedValue(const DataModel::Objects::IConstCaptureParam* param, int fallback)
{
    if (param == nullptr)
        return fallback;
    const double value = std::trunc(param->GetValue());
    // The range is tested on the truncated double, before the cast, because casting a value an int
    // cannot hold is undefined. So 512.9 gives 512, while 3e9 or NaN, which fails both
    // comparisons, gives the fallback.
    return value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<int>(value) : fallback;
}

} // namespace

DSP::CAudioInitSettings BuildAudioInitSettings(const CAudioInitParams& params)
{
    DSP::CAudioInitSettings settings;
    settings.sampleRate = params.sampleRate != nullptr ? params.sampleRate->GetValue() : 0.0;
    settings.maxBlockSize = TruncatedValue(params.maxBlockSize, 0);
    settings.connectedInputs = TruncatedValue(params.connectedInputs, -1);
    settings.connectedOutputs = TruncatedValue(params.connectedOutputs, -1);
    settings.inputBusses = TruncatedValue(params.inputBusses, 0);
    settings.outputBusses = TruncatedValue(params.outputBusses, 0);
    return settings;
}

} // namespace Zorvik::Audio::PluginHost
