#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"

namespace Zorvik::DataModel::Objects {
class IDynamicPropertyValue;
}

namespace Zorvik::Audio::Plugin {

// Gives a custom property value that processes audio the plug-in's set-up: its sample rate
// when it differs, and the whole set-up to a value that takes one. True when the value took
// anything; values without either interface are left alone.
bool ConnectAudioObject(DataModel::Objects::IDynamicPropertyValue& value, const DSP::CAudioInitData& setup);

// Whether the value offers either interface.
bool IsAudioObject(const DataModel::Objects::IDynamicPropertyValue& value);

} // namespace Zorvik::Audio::Plugin
