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
// content), then the elements. Without its count the list is unread; an incremental stream
// still has the elements read over the current count.
template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V> {
public:
    using TVectorDeSerializer<V>::TVectorDeSerializer;

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        const std::string& itemName = this->m_itemName;
        int count = 0;
        if (!stream.ReadInt32(GetListCountName(itemName.c_str()).c_str(), &count)) {
            if (stream.IsIncremental()) {
                TVectorDeSerializer<V>::DeSerializeFrom(stream);
            }
            return false;
        }
        count = count > 0 ? count : 0;
        // A complete stream must hold the last element: a count taken on trust from a damaged
        // file could ask for any amount of memory.
        if (count > 0 && !stream.IsIncremental() && !HasElement(stream, GetListItemName(itemName.c_str(), count - 1))) {
            return false;
        }
        this->m_vector.Resize(count, true);
        return TVectorDeSerializer<V>::DeSerializeFrom(stream);
    }

private:
    struct CProbe : public virtual IDeSerialize {
        bool DeSerializeFrom(const IReadDataStream&) override { return true; }
    };

    static bool HasElement(const IReadDataStream& stream, const std::string& name)
    {
        CProbe probe;
        double value = 0;
        return stream.ReadObject(name.c_str(), probe) || stream.ReadDouble(name.c_str(), &value);
    }
};

} // namespace Zorvik::Serialization
