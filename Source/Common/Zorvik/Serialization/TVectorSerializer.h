#pragma once

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <charconv>
#include <string>

namespace Zorvik::Serialization {

// Names of the list form: the item name followed by "Count", or by the index in decimal.
inline std::string GetListCountName(const char* itemName)
{
    return std::string(itemName) + "Count";
}

inline std::string GetListItemName(const char* itemName, int index)
{
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof(digits), index).ptr;
    std::string name(itemName);
    name.append(digits, static_cast<std::size_t>(end - digits));
    return name;
}

inline bool WriteListElement(IWriteDataStream& stream, const char* name, const double& value)
{
    return stream.WriteDouble(name, value);
}

inline bool WriteListElement(IWriteDataStream& stream, const char* name, const ISerialize& object)
{
    return stream.WriteObject(name, object);
}

// Writes a vector (anything with GetCount and operator[]) in the list form: the count, then
// every element under its item name; doubles as doubles, serializers as objects.
template <class V>
class TVectorSerializer : public virtual ISerialize {
public:
    TVectorSerializer(const V& vector, const char* itemName) : m_vector(vector), m_itemName(itemName) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        const int count = m_vector.GetCount();
        bool written = stream.WriteInt32(GetListCountName(m_itemName.c_str()).c_str(), count);
        for (int i = 0; i < count; ++i) {
            written = WriteListElement(stream, GetListItemName(m_itemName.c_str(), i).c_str(), m_vector[i]) && written;
        }
        return written;
    }

private:
    const V& m_vector;
    std::string m_itemName;
};

} // namespace Zorvik::Serialization
