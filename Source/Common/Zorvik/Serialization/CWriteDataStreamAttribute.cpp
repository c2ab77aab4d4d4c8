/*
 * Adapts one named entry of a stream to the holder interface, whose writes take no name, so a
 * value object can write itself without knowing what its entry is called. The writes hand the
 * stored name to the stream and return its answer unchanged. WriteNamedValue makes the adapter and
 * lets the value object call the write it needs.
 */
#include "Zorvik/Serialization/CWriteDataStreamAttribute.h"

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

namespace Zorvik::Serialization {

// The stream is kept by address and must outlive the attribute.
CWriteDataStreamAttribute::CWriteDataStreamAttribute(IWriteDataStream& stream, const char* name)
    : m_name(name), m_stream(&stream)
{
}

bool CWriteDataStreamAttribute::WriteObject(const ISerialize& object)
{
    // Without a name no nested entry is made, so the object's entries share the stream's level and
    // their names must not clash with others there.
    if (m_name.GetLength() == 0)
        return object.SerializeTo(*m_stream);
    return m_stream->WriteObject(m_name.GetString(), object);
}

bool CWriteDataStreamAttribute::WriteData(const void* data, std::size_t size)
{
    return m_stream->WriteData(m_name.GetString(), data, size);
}

bool CWriteDataStreamAttribute::WriteString(const char* text) { return m_stream->WriteString(m_name.GetString(), text); }

bool CWriteDataStreamAttribute::WriteDouble(const double& value)
{
    return m_stream->WriteDouble(m_name.GetString(), value);
}

bool CWriteDataStreamAttribute::WriteFloat(const float& value) { return m_stream->WriteFloat(m_name.GetString(), value); }

bool CWriteDataStreamAttribute::WriteInt64(const std::int64_t& value)
{
    return m_stream->WriteInt64(m_name.GetString(), value);
}

bool CWriteDataStreamAttribute::WriteInt32(const int& value) { return m_stream->WriteInt32(m_name.GetString(), value); }

bool CWriteDataStreamAttribute::WriteBool(const bool& value) { return m_stream->WriteBool(m_name.GetString(), value); }

bool WriteNamedValue(IWriteDataStream& stream, const char* name, IValueSerialize& value)
{
    CWriteDataStreamAttribute attribute(stream, name);
    return value.SerializeValueTo(attribute);
}

} // namespace Zorvik::Serialization
