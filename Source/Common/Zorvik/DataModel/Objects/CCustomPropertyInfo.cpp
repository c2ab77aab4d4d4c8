/*
 * Holds a property description together with a default value it owns. Copies clone the default, so
 * two descriptions do not share one value.
 */
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"

#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"

namespace Zorvik::DataModel::Objects {

// Starts with an empty value instead of null because GetDefaultValue dereferences the pointer
// unchecked.
CCustomPropertyInfo::CCustomPropertyInfo(const char* name, const char* comment, const IMetadata* metadata)
    : CObjectInfo(name, comment, metadata), m_defaultValue(new CEmptyDynamicPropertyValue())
{
}

CCustomPropertyInfo::CCustomPropertyInfo(const IConstCustomPropertyInfo& other)
    : CObjectInfo(other), m_defaultValue(other.GetDefaultValue().Clone())
{
}

CCustomPropertyInfo::~CCustomPropertyInfo() = default;

void CCustomPropertyInfo::CopyFrom(const IConstCustomPropertyInfo& other)
{
    CopyObjectInfo(other);
    // Cloned before the old value goes: the other record may be this one.
    std::unique_ptr<IDynamicPropertyValue> clone(other.GetDefaultValue().Clone());
    m_defaultValue = std::move(clone);
    // Comes last, so listeners find both the object info and the new default in place.
    NotifyChanged();
}

CCustomPropertyInfo& CCustomPropertyInfo::Assign(const CCustomPropertyInfo& other)
{
    // The cast selects the overload that copies the default too, not one from CObjectInfo.
    CopyFrom(static_cast<const IConstCustomPropertyInfo&>(other));
    return *this;
}

} // namespace Zorvik::DataModel::Objects
