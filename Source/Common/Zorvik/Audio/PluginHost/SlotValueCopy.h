#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

#include <memory>

namespace Zorvik::DataModel {
class IConstObjectInfo;
}

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::Audio::PluginHost {

// A new value of the slot value's class, connected to the slot's description, the preferences
// and the audio set-up, then read from the value's saved state: a slot value holding a plug-in
// holds a second instance of it, with the same state. Null when the value cannot be saved or
// the registry cannot make its class. The caller owns it; its plug-in goes with it. When asked,
// stateRead says whether the copy took the saved state.
std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> CopySlotValue(
    const DataModel::Objects::IDynamicPropertyValue& value, const DataModel::IConstObjectInfo* info,
    Runtime::INamedObjectsFactory* preferences, const DSP::CAudioInitSettings& setup, bool* stateRead = nullptr);

} // namespace Zorvik::Audio::PluginHost
