/*
 * Adapts one named entry of a stream to the holder interface, whose reads take no name, so a value
 * object can read itself without knowing what its entry is called. The reads hand the stored name
 * to the stream and return its answer unchanged. ReadNamedValue ties the two together: it makes
 * the adapter and lets the value object call the read it needs.
 */
#include "Zorvik/Serialization/CReadDataStreamAttribute.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IValueSerializable.h"

namespace Zorvik::Serialization {

// The stream is kept by address and must outlive the attribute.
CReadDataStreamAttribute::CReadDataStreamAttribute(const IReadDataStream& stream, const char* name)
    : m_name(name), m_stream(&stream)
{
}

bool CReadDataStreamAttribute::IsIncremental() const { return m_stream->IsIncremental(); }

bool CReadDataStreamAttribute::ReadObject(IDeSerialize& object) const
{
    // Without a name the object reads at the stream's own level instead of one entry deeper. The
    // other reads have no such case and pass an empty name on.
    if (m_name.GetLength() == 0)
        return object.DeSerializeFrom(*m_stream);
    return m_stream->ReadObject(m_name.GetString(), object);
}

bool CReadDataStreamAttribute::ReadData(void** data, std::size_t* size) const
{
    return m_stream->ReadData(m_name.GetString(), data, size);
}

bool CReadDataStreamAttribute::ReadData(void** data, int* size) const
{
    return m_stream->ReadData(m_name.GetString(), data, size);
}

bool CReadDataStreamAttribute::ReadString(char** text) const { return m_stream->ReadString(m_name.GetString(), text); }

bool CReadDataStreamAttribute::ReadDouble(double* value) const { return m_stream->ReadDouble(m_name.GetString(), value); }

bool CReadDataStreamAttribute::ReadFloat(float* value) const { return m_stream->ReadFloat(m_name.GetString(), value); }

bool CReadDataStreamAttribute::ReadInt64(std::int64_t* value) const
{
    return m_stream->ReadInt64(m_name.GetString(), value);
}

bool CReadDataStreamAttribute::ReadInt32(int* value) const { return m_stream->ReadInt32(m_name.GetString(), value); }

bool CReadDataStreamAttribute::ReadBool(bool* value) const { return m_stream->ReadBool(m_name.GetString(), value); }

void* CReadDataStreamAttribute::GetContext() const { return m_stream->GetContext(); }

bool ReadNamedValue(const IReadDataStream& stream, const char* name, IValueDeSerialize& value)
{
    // Lives only for this call, so the value object must not keep a reference to it.
    const CReadDataStreamAttribute attribute(stream, name);
    return value.DeSerializeValueFrom(attribute);
}

} // namespace Zorvik::Serialization
