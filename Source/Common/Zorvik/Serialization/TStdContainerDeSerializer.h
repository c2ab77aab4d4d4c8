#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TStdContainerSerializer.h"
#include "Zorvik/Serialization/TVectorDeSerializer.h"

#include <iterator>
#include <string>

namespace Zorvik::Serialization {

inline bool ReadListElement(const IReadDataStream& stream, const char* name, std::string& text)
{
    char* read = nullptr;
    if (!stream.ReadString(name, &read))
        return false;
    text.assign(read != nullptr ? read : "");
    delete[] read;
    return true;
}

// Reads the list form of TStdContainerSerializer back into a standard container, matching
// stored items to items by position. Existing items are read in place (one whose read fails
// stays), missing ones are appended as default items (after the optional item-init command)
// when they read or the stream is incremental, and items past the stored count are removed.
// On a complete stream appending stops at the first item that is not there.
// Without its count the list is left as it is, unless the stream is incremental: its current
// size then stands for the count. True when the count and every item were read, or on an
// incremental stream. An incremental stream creates the items it lacks, so a count above
// MaxIncrementalCount is taken for damage there: the read fails and the list stays as it is.
template <class C>
class TStdContainerDeSerializer : public virtual IDeSerialize {
public:
    using Item = typename C::value_type;
    using ItemInit = Core::TIArgCommand<Item&>;
    static constexpr int MaxIncrementalCount = 1000000;

    TStdContainerDeSerializer(C& container, const char* prefix, ItemInit* itemInit = nullptr)
        : m_container(container), m_prefix(prefix), m_itemInit(itemInit)
    {
    }

    // Tells an absent entry (the reader never ran) from a failed read.
    bool HasRun() const { return m_ran; }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        m_ran = true;
        const bool incremental = stream.IsIncremental();
        int count = 0;
        if (!stream.ReadInt32(GetListCountName(m_prefix.c_str()).c_str(), &count)) {
            if (!incremental)
                return false;
            count = static_cast<int>(m_container.size());
        } else if (incremental && count > MaxIncrementalCount) {
            return false;
        }
        count = count > 0 ? count : 0;

        bool read = true;
        int index = 0;
        auto it = m_container.begin();
        for (; it != m_container.end() && index < count; ++it, ++index) {
            read = ReadListElement(stream, ItemName(index).c_str(), *it) && read;
        }
        m_container.erase(it, m_container.end());
        for (; index < count; ++index) {
            Item item{};
            if (m_itemInit != nullptr)
                m_itemInit->Execute(item);
            const bool itemRead = ReadListElement(stream, ItemName(index).c_str(), item);
            read = itemRead && read;
            if (!itemRead && !incremental)
                break; // a complete stream lacks it: the count is damaged, so nothing more is trusted
            m_container.insert(m_container.end(), std::move(item));
        }
        return read || incremental;
    }

private:
    std::string ItemName(int index) const { return GetListItemName(m_prefix.c_str(), index); }

    bool m_ran = false;
    C& m_container;
    std::string m_prefix;
    ItemInit* m_itemInit;
};

} // namespace Zorvik::Serialization
