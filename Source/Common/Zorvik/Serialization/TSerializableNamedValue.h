#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <memory>
#include <type_traits>

namespace Zorvik::Serialization {

// How the value of a named value is kept: texts as a private copy, anything else as itself.
template <class T>
struct TNamedValueStorage {
    using Type = T;
};

template <>
struct TNamedValueStorage<char*> {
    using Type = Core::CCharString;
};

// Replaces the name (or a text) only when the stream holds it.
inline bool ReadNamedValueText(const IReadDataStream& stream, const char* key, Core::CCharString& target)
{
    char* text = nullptr;
    if (!stream.ReadString(key, &text))
        return false;
    target = Core::CCharString(text != nullptr ? text : "");
    delete[] text;
    return true;
}

// A name with a value, written as "name" and "value": an int, a double, a text (T = char*)
// or a nested record that serializes itself. A value the stream lacks is left as it was.
// The read succeeds when both entries were read; a text item also on an incremental stream.
template <class T>
class TSerializableNamedValue : public virtual ISerializable {
public:
    using Value = typename TNamedValueStorage<T>::Type;

    TSerializableNamedValue() = default;
    TSerializableNamedValue(const char* name, Value value) : m_name(name), m_value(std::move(value)) {}
    TSerializableNamedValue(const TSerializableNamedValue&) = default;
    TSerializableNamedValue& operator=(const TSerializableNamedValue&) = default;
    ~TSerializableNamedValue() override = default;

    const char* GetName() const { return m_name.GetString(); }
    void SetName(const char* name) { m_name = Core::CCharString(name); }
    const Value& GetValue() const { return m_value; }
    Value& GetValue() { return m_value; }

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_name.GetString());
        bool valueWritten = false;
        if constexpr (std::is_same_v<Value, int>)
            valueWritten = stream.WriteInt32("value", m_value);
        else if constexpr (std::is_same_v<Value, double>)
            valueWritten = stream.WriteDouble("value", m_value);
        else if constexpr (std::is_same_v<Value, Core::CCharString>)
            valueWritten = stream.WriteString("value", m_value.GetString());
        else
            valueWritten = stream.WriteObject("value", m_value);
        return nameWritten && valueWritten;
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        const bool nameRead = ReadNamedValueText(stream, "name", m_name);
        if constexpr (std::is_same_v<Value, int>) {
            return stream.ReadInt32("value", &m_value) && nameRead;
        } else if constexpr (std::is_same_v<Value, double>) {
            return stream.ReadDouble("value", &m_value) && nameRead;
        } else if constexpr (std::is_same_v<Value, Core::CCharString>) {
            const bool valueRead = ReadNamedValueText(stream, "value", m_value);
            return (valueRead && nameRead) || stream.IsIncremental();
        } else {
            return stream.ReadObject("value", m_value) && nameRead;
        }
    }

private:
    Core::CCharString m_name;
    Value m_value{};
};

} // namespace Zorvik::Serialization
