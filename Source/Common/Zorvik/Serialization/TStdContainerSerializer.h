#pragma once

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <string>

namespace Zorvik::Serialization {

inline bool WriteListElement(IWriteDataStream& stream, const char* name, const std::string& text)
{
    return stream.WriteString(name, text.c_str());
}

// Writes a standard container in the list form under an item prefix: prefix + "Count", then
// every item in container order under prefix + its index. Texts are written as texts, items
// that serialize themselves as objects.
template <class C>
class TStdContainerSerializer : public virtual ISerialize {
public:
    TStdContainerSerializer(const C& container, const char* prefix) : m_container(container), m_prefix(prefix) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = stream.WriteInt32(GetListCountName(m_prefix.c_str()).c_str(), static_cast<int>(m_container.size()));
        int index = 0;
        for (const auto& item : m_container) {
            written = WriteListElement(stream, GetListItemName(m_prefix.c_str(), index++).c_str(), item) && written;
        }
        return written;
    }

private:
    const C& m_container;
    std::string m_prefix;
};

} // namespace Zorvik::Serialization
