#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TSerializableNamedValue.h"

namespace Zorvik::Serialization {

// A name with an object that serializes itself and that this record does not own, written as
// "name" and "value". A read replaces the name only when the stream holds it and reads the
// object in place; true when both were read, or on an incremental stream.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable {
public:
    TSerializableNamedPointer(const char* name, T* value) : m_name(name), m_value(value) {}

    const char* GetName() const { return m_name.GetString(); }
    T* GetValue() const { return m_value; }

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_name.GetString());
        return m_value != nullptr && stream.WriteObject("value", *m_value) && nameWritten;
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        const bool nameRead = ReadNamedValueText(stream, "name", m_name);
        const bool valueRead = m_value != nullptr && stream.ReadObject("value", *m_value);
        return (nameRead && valueRead) || stream.IsIncremental();
    }

private:
    Core::CCharString m_name;
    T* m_value;
};

} // namespace Zorvik::Serialization
