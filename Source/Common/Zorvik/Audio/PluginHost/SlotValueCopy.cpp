/*
 * Duplicates a slot value by way of its serialized form: the value is written to memory, an object
 * of the same type is made by its GUID, connected, and read back from that memory. The source is
 * not changed, and a failure before the read leaves nothing behind.
 */
#include "Zorvik/Audio/PluginHost/SlotValueCopy.h"

#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"

namespace Zorvik::Audio::PluginHost {

std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> CopySlotValue(
    const DataModel::Objects::IDynamicPropertyValue& value, const DataModel::IConstObjectInfo* info,
    Runtime::INamedObjectsFactory* preferences, const DSP::CAudioInitSettings& setup, bool* stateRead)
{
    using DataModel::Objects::IDynamicPropertyValue;
    Serialization::CMemDataObject state;
    if (!value.SerializeTo(state))
        return nullptr;
    std::unique_ptr<IDynamicPropertyValue> copy(static_cast<IDynamicPropertyValue*>(
        Runtime::CreateObject(value.GetTypeGUID(), IDynamicPropertyValue::InterfaceGUID)));
    if (copy == nullptr)
        return nullptr;
    // Connected first: the value loads its plug-in as it reads the state, with this set-up.
    Plugin::ConnectDynamicObject(*copy, info, preferences, &setup);
    // A failed read still hands the copy to the caller, so stateRead is the one sign that its
    // state may be incomplete.
    const bool read = copy->DeSerializeFrom(state);
    if (stateRead != nullptr)
        *stateRead = read;
    return copy;
}

} // namespace Zorvik::Audio::PluginHost
