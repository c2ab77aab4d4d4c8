/*
 * Keeps a default text beside the name and comment of a described object. Both Assign overloads go
 * through CopyFrom, which notifies after the base part and the text are stored, so listeners read
 * the complete new state.
 */
#include "Zorvik/DataModel/Objects/CStringInfo.h"

namespace Zorvik::DataModel::Objects {

CStringInfo::CStringInfo(const char* name, const char* comment, const char* defaultValue)
    : CObjectInfo(name, comment), m_defaultValue(defaultValue)
{
}

void CStringInfo::SetDefaultValue(const char* text)
{
    m_defaultValue = text;
    NotifyChanged();
}

void CStringInfo::CopyFrom(const IConstStringInfo& other)
{
    CopyObjectInfo(other);
    m_defaultValue = other.GetDefaultValue();
    NotifyChanged();
}

CStringInfo& CStringInfo::Assign(const CStringInfo& other)
{
    CopyFrom(static_cast<const IConstStringInfo&>(other));
    return *this;
}

CStringInfo& CStringInfo::Assign(const IConstStringInfo& other)
{
    CopyFrom(other);
    return *this;
}

} // namespace Zorvik::DataModel::Objects
