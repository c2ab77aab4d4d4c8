/*
 * Implements a property value without state: it reads and writes nothing, and its class GUID alone
 * identifies it.
 */
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"

// Instantiates the factory's members for this class here, though no code in this unit calls them.
template struct Zorvik::Runtime::TStaticFactory<Zorvik::DataModel::Objects::CEmptyDynamicPropertyValue,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace Zorvik::DataModel::Objects {

const void* CEmptyDynamicPropertyValue::GetInterface(const char* interfaceGUID) const
{
    // Compares the GUID's text, not its address, so an equal string from elsewhere matches too.
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

void* CEmptyDynamicPropertyValue::GetInterface(const char* interfaceGUID)
{
    return CoreUtilities::StrEqual(interfaceGUID, ClassGUID) ? this : nullptr;
}

bool CEmptyDynamicPropertyValue::SerializeTo(Serialization::IWriteDataStream&) const
{
    // Success with nothing written; DeSerializeFrom likewise consumes nothing, so the stream
    // position stays in step.
    return true;
}

bool CEmptyDynamicPropertyValue::DeSerializeFrom(const Serialization::IReadDataStream&)
{
    return true;
}

IDynamicPropertyValue* CEmptyDynamicPropertyValue::Clone() const
{
    return new CEmptyDynamicPropertyValue();
}

bool CEmptyDynamicPropertyValue::IsSameType(const IDynamicPropertyValue& other) const
{
    // Asks the other value for this class's GUID, so no cast to the concrete type is needed.
    return other.GetInterface(ClassGUID) != nullptr;
}

} // namespace Zorvik::DataModel::Objects
