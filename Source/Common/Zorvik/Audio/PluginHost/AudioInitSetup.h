#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::Audio::PluginHost {

// The skin's parameters a slot reads its audio set-up from; any may be missing (null).
struct CAudioInitParams {
    const DataModel::Objects::IConstCaptureParam* sampleRate = nullptr;
    const DataModel::Objects::IConstCaptureParam* maxBlockSize = nullptr;
    const DataModel::Objects::IConstCaptureParam* connectedInputs = nullptr;
    const DataModel::Objects::IConstCaptureParam* connectedOutputs = nullptr;
    const DataModel::Objects::IConstCaptureParam* inputBusses = nullptr;
    const DataModel::Objects::IConstCaptureParam* outputBusses = nullptr;
};

// The set-up a new slot value is given before it loads: the sample rate as it is (0 without
// its parameter), every other value truncated to an int; without its parameter the maximum
// block size and the bus counts are 0, the connected channel counts -1.
DSP::CAudioInitSettings BuildAudioInitSettings(const CAudioInitParams& params);

} // namespace Zorvik::Audio::PluginHost
