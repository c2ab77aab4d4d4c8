#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"

namespace Zorvik::AppEngine {
class ISkinModel;
}

namespace Zorvik::DataModel {
class IConstObjectInfo;
namespace Objects {
class IDynamicPropertyValue;
}
} // namespace Zorvik::DataModel

namespace Zorvik::Runtime {
class IDynamicObject;
class INamedObjectsFactory;
} // namespace Zorvik::Runtime

namespace Zorvik::Audio::Plugin {

// Ties a newly created object to its description's metadata (when there is a description with
// metadata), to the preferences and to the audio set-up (each when given), through whichever of
// the connection interfaces it answers.
void ConnectDynamicObject(Runtime::IDynamicObject& target, const DataModel::IConstObjectInfo* info,
                          Runtime::INamedObjectsFactory* preferences, const DSP::CAudioInitSettings* setup);

// Connects a new custom property value to the plug-in, through whichever of the interfaces
// it offers: its description's metadata (when there is a description with metadata), the
// objects of the model (when there is one) as its preferences, and the audio set-up (when
// given). A value that offers none of them is left as it is.
void ConnectAudioObject(DataModel::Objects::IDynamicPropertyValue& value, const DataModel::IConstObjectInfo* info,
                        AppEngine::ISkinModel* model, const DSP::CAudioInitSettings* setup);

// Takes the preferences connection back, and the metadata connection too when asked.
void DisconnectAudioObject(DataModel::Objects::IDynamicPropertyValue& value, bool metadata);

// Gives a value that processes audio the set-up: its sample rate when it differs, and the
// whole set-up to a value that takes one. True when the value took anything.
bool ApplyAudioSetup(Runtime::IDynamicObject& value, const DSP::CAudioInitSettings& setup);

// Whether the value offers either set-up interface.
bool IsAudioObject(const DataModel::Objects::IDynamicPropertyValue& value);

} // namespace Zorvik::Audio::Plugin
