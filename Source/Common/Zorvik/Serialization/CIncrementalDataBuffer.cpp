/*
 * Pairs a plain data buffer with an optional nested incremental object, and keeps at most one of
 * them holding the value. A set object pointer decides the reported kind and size; otherwise the
 * plain buffer answers. Plain setters drop the object before writing, and installing an object
 * clears the plain buffer, whose typed reads and comparisons then answer false.
 */
#include "Zorvik/Serialization/CIncrementalDataBuffer.h"

#include "Zorvik/Serialization/CIncrementalMemDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <cstring>

namespace Zorvik::Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(std::size_t size, void* context) : m_value(size, context) {}

// Placed here because destroying the nested object needs its complete type, which the header only
// forward-declares.
CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

CDataBuffer::ValueType CIncrementalDataBuffer::GetKind() const
{
    return m_object ? CDataBuffer::Object : m_value.GetType();
}

std::size_t CIncrementalDataBuffer::GetSize() const
{
    return m_object ? ObjectSizeMark : m_value.GetSize();
}

// Each plain setter calls this first: a leftover object would make GetKind go on answering Object
// and hide the new value.
void CIncrementalDataBuffer::ReleaseObject()
{
    m_object.reset();
}

void CIncrementalDataBuffer::InitObject(std::unique_ptr<CIncrementalMemDataObject> object)
{
    m_value.Clear();
    m_object = std::move(object);
}

bool CIncrementalDataBuffer::ReadObjectFrom(IDeSerialize& object) const
{
    return m_object && object.DeSerializeFrom(*m_object);
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* base, bool* unchanged)
{
    // A base that holds a plain value yields null here, so the nested object is then built without
    // a base.
    CIncrementalMemDataObject* baseObject = base != nullptr ? base->GetObject() : nullptr;
    auto nested = std::make_unique<CIncrementalMemDataObject>(baseObject, false, GetContext());
    // The unchanged result is taken once the object has finished writing and while the link to the
    // base still stands.
    const bool written = object.SerializeTo(*nested);
    *unchanged = nested->IsUnchanged();
    // The base only served to share values while the object wrote itself; a link kept
    // longer would outlive the base when the history drops the snapshot that holds it.
    nested->DropBase();
    // The nested object is installed even if the object's write answered false; only the return
    // value tells the caller.
    InitObject(std::move(nested));
    return written;
}

bool CIncrementalDataBuffer::SetData(const void* data, std::size_t size)
{
    ReleaseObject();
    return m_value.WriteData(data, size);
}

bool CIncrementalDataBuffer::SetString(const char* text)
{
    ReleaseObject();
    return m_value.WriteString(text);
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    ReleaseObject();
    return m_value.WriteDouble(value);
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    ReleaseObject();
    return m_value.WriteFloat(value);
}

bool CIncrementalDataBuffer::SetInt64(const std::int64_t& value)
{
    ReleaseObject();
    return m_value.WriteInt64(value);
}

bool CIncrementalDataBuffer::SetInt32(const int& value)
{
    ReleaseObject();
    return m_value.WriteInt32(value);
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    ReleaseObject();
    return m_value.WriteBool(value);
}

bool CIncrementalDataBuffer::EqualsDouble(const double& value) const
{
    double stored = 0.0;
    // A stored 0.0 and a candidate -0.0 differ here, though IsEqualDouble of the plain buffer
    // calls them equal. A value of another kind fails in ReadDouble before any bits are compared.
    return m_value.ReadDouble(&stored) && std::memcmp(&stored, &value, sizeof value) == 0;
}

bool CIncrementalDataBuffer::EqualsFloat(const float& value) const
{
    float stored = 0.0f;
    return m_value.ReadFloat(&stored) && std::memcmp(&stored, &value, sizeof value) == 0;
}

} // namespace Zorvik::Serialization
