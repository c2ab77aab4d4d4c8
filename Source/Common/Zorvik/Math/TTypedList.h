#pragma once

#include "Zorvik/Serialization/CTypeDeSerializerTester.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <vector>

namespace Zorvik::Math {

// A list of polymorphic objects: item + "Count", then item0, item1, ... each in the
// type-tagged form, an empty position written as null.
template <class CList>
class TTypedListWriter : public virtual Serialization::ISerialize {
public:
    TTypedListWriter(const char* item, const CList& list) : m_Item(item), m_List(list) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        const int count = m_List.GetCount();
        bool written = stream.WriteInt32(Serialization::GetListCountName(m_Item).c_str(), count);
        for (int i = 0; i < count; ++i) {
            const Serialization::CTypeSerializer item(m_List[i]);
            written = stream.WriteObject(Serialization::GetListItemName(m_Item, i).c_str(), item) && written;
        }
        return written;
    }

private:
    const char* m_Item;
    const CList& m_List;
};

// Reads such a list of objects of interface I into reading slots, which start with the objects
// that may be read in place (null elsewhere): the count resizes the slots (new ones empty), then each item is read
// into its slot. Without the count an incremental stream still reads the items of the current
// slots. The list counts as read when the count was read and, in a complete stream, every
// item as well. Objects that leave a slot are not destroyed here.
template <class I>
class TTypedListReader : public virtual Serialization::IDeSerialize {
public:
    TTypedListReader(const char* item, std::vector<I*>& slots) : m_Item(item), m_Slots(slots) {}

    // Whether the item at index was stored as null (its slot is then empty); an empty slot
    // that was not stored as null comes from a creation that failed.
    bool IsStoredNull(int index) const { return index < static_cast<int>(m_Nulls.size()) && m_Nulls[index]; }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        int count = 0;
        const bool counted = stream.ReadInt32(Serialization::GetListCountName(m_Item).c_str(), &count) && count >= 0;
        if (!counted && !stream.IsIncremental())
            return false;
        // A complete list holds its last item: a damaged count must not size the list.
        Serialization::CTypeDeSerializerTester last;
        if (counted && count > 0 && !stream.IsIncremental() &&
            !stream.ReadObject(Serialization::GetListItemName(m_Item, count - 1).c_str(), last))
            return false;
        if (counted)
            m_Slots.resize(count, nullptr);
        m_Nulls.assign(m_Slots.size(), false);
        bool allRead = true;
        for (int i = 0; i < static_cast<int>(m_Slots.size()); ++i) {
            Serialization::TRuntimeDeSerializer<I> item(&m_Slots[i]);
            const bool read = stream.ReadObject(Serialization::GetListItemName(m_Item, i).c_str(), item);
            // Only a stored null reads successfully into an empty slot.
            m_Nulls[i] = read && m_Slots[i] == nullptr;
            allRead = read && allRead;
        }
        return counted && (allRead || stream.IsIncremental());
    }

private:
    const char* m_Item;
    std::vector<I*>& m_Slots;
    std::vector<bool> m_Nulls;
};

} // namespace Zorvik::Math
