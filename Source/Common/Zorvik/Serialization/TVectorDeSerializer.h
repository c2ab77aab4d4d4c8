#pragma once

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <string>

namespace Zorvik::Serialization {

inline bool ReadListElement(const IReadDataStream& stream, const char* name, double& value)
{
    return stream.ReadDouble(name, &value);
}

inline bool ReadListElement(const IReadDataStream& stream, const char* name, IDeSerialize& object)
{
    return stream.ReadObject(name, object);
}

// Reads the elements of the list form into the vector's current elements, without its count.
// True when every element was read, or on an incremental stream.
template <class V>
class TVectorDeSerializer : public virtual IDeSerialize {
public:
    TVectorDeSerializer(V& vector, const char* itemName) : m_vector(vector), m_itemName(itemName) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        bool read = true;
        for (int i = 0; i < m_vector.GetCount(); ++i) {
            read = ReadListElement(stream, GetListItemName(m_itemName.c_str(), i).c_str(), m_vector[i]) && read;
        }
        return read || stream.IsIncremental();
    }

protected:
    V& m_vector;
    std::string m_itemName;
};

// Reads the whole list form: the count resizes the vector (elements already there keep their
// content, new ones are default), then the elements are read; those a complete stream lacks
// stay as they are and fail the read. The count sizes the vector before any element is there
// to confirm it, so the reader's limit bounds it: a count outside 0 to that limit fails the
// read before anything changes. Without its count the list is unread; an incremental stream
// still has the elements read over the current count.
template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V> {
public:
    TDynamicVectorDeSerializer(V& vector, const char* itemName, int maxCount)
        : TVectorDeSerializer<V>(vector, itemName), m_maxCount(maxCount)
    {
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        int count = 0;
        if (!stream.ReadInt32(GetListCountName(this->m_itemName.c_str()).c_str(), &count)) {
            if (stream.IsIncremental()) {
                TVectorDeSerializer<V>::DeSerializeFrom(stream);
            }
            return false;
        }
        if (count < 0 || count > m_maxCount) {
            return false;
        }
        this->m_vector.Resize(count, true);
        return TVectorDeSerializer<V>::DeSerializeFrom(stream);
    }

private:
    int m_maxCount;
};

} // namespace Zorvik::Serialization
