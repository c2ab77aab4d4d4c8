/*
 * Holds a name, a comment and optional metadata, and notifies one change event after each public
 * change. Setters and copies store a clone of the metadata, so the record does not depend on the
 * source's lifetime; AttachMetadata alone keeps the given pointer. The protected copy steps stay
 * silent, which lets the public methods change several fields and notify once.
 */
#include "Zorvik/DataModel/CObjectInfo.h"

#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

namespace Zorvik::DataModel {

namespace {

// Null stays null, so a record without metadata copies to another without it.
const Runtime::IClonableNamedObjectsFactory* CloneOf(const Runtime::IClonableNamedObjectsFactory* metadata)
{
    return metadata != nullptr ? metadata->Clone() : nullptr;
}

} // namespace

CObjectInfo::CObjectInfo(const char* name, const char* comment, const IMetadata* metadata)
    : m_name(name), m_comment(comment), m_metadata(CloneOf(metadata), 1)
{
}

// Shares the interface constructor, so listeners of the other record's change event are not
// carried over.
CObjectInfo::CObjectInfo(const CObjectInfo& other) : CObjectInfo(static_cast<const IConstObjectInfo&>(other))
{
}

CObjectInfo::CObjectInfo(const IConstObjectInfo& other)
    : m_name(other.GetName()), m_comment(other.GetComment()), m_metadata(CloneOf(other.GetMetadata()), 1)
{
}

CObjectInfo::~CObjectInfo() = default;

void CObjectInfo::SetName(const char* name)
{
    m_name = name;
    m_changed.Notify();
}

void CObjectInfo::SetComment(const char* comment)
{
    m_comment = comment;
    m_changed.Notify();
}

void CObjectInfo::SetMetadata(const IMetadata* metadata)
{
    m_metadata.Set(CloneOf(metadata), 1);
    m_changed.Notify();
}

void CObjectInfo::AttachMetadata(const IMetadata* metadata, int owned)
{
    m_metadata.Set(metadata, owned);
    m_changed.Notify();
}

void CObjectInfo::CopyFrom(const IConstObjectInfo& other)
{
    CopyObjectInfo(other);
    // Notified once all three parts are in place, so a listener never sees a half-copied record.
    m_changed.Notify();
}

void CObjectInfo::SetTexts(const IConstObjectInfo& other)
{
    CopyTexts(other);
    m_changed.Notify();
}

CObjectInfo& CObjectInfo::Assign(const CObjectInfo& other)
{
    // Goes through the virtual CopyFrom, so a derived class that overrides it also changes Assign.
    CopyFrom(static_cast<const IConstObjectInfo&>(other));
    return *this;
}

bool CObjectInfo::Equals(const IConstObjectInfo& other) const
{
    return m_name == other.GetName() && m_comment == other.GetComment();
}

void CObjectInfo::CopyObjectInfo(const IConstObjectInfo& other)
{
    CopyTexts(other);
    // Cloned before the old metadata goes: the other record may be this one.
    m_metadata.Set(CloneOf(other.GetMetadata()), 1);
}

void CObjectInfo::CopyTexts(const IConstObjectInfo& other)
{
    m_name = other.GetName();
    m_comment = other.GetComment();
}

} // namespace Zorvik::DataModel
