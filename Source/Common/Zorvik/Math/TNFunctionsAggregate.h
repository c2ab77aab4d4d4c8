#pragma once

#include "Zorvik/Containers/ICount.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Math/TTypedList.h"

#include <vector>

namespace Zorvik::Math {

// A function built from an ordered list of member functions of interface I. Positions may be
// empty. With the owned flag at 1 the aggregate deletes the members it drops, replaces or
// holds when it dies; at 0 someone else keeps them alive. The member list and the flag are
// open to the aggregate's owner.
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount {
public:
    using CFunctions = Core::TDynamicVector<const I*>;

    ~TNFunctionsAggregate() override
    {
        if (m_Owned == 1)
            DeleteMembersFrom(0);
    }

    TNFunctionsAggregate* Clone() const override = 0;

    int GetCount() const override { return m_Functions.GetCount(); }

    // Members at and beyond a smaller count are dropped; new positions are empty.
    void SetCount(int count) override
    {
        if (count < 0)
            count = 0;
        const int oldCount = m_Functions.GetCount();
        if (count == oldCount)
            return;
        if (m_Owned == 1)
            DeleteMembersFrom(count);
        m_Functions.Resize(count, true);
        for (int i = oldCount; i < count; ++i)
            m_Functions[i] = nullptr;
    }

    // Stores function at index (ignored outside the positions); an owned member it replaces is
    // deleted.
    void SetFunction(int index, const I* function)
    {
        if (index < 0 || index >= m_Functions.GetCount() || m_Functions[index] == function)
            return;
        if (m_Owned == 1)
            delete m_Functions[index];
        m_Functions[index] = function;
    }

    CFunctions& GetFunctions() { return m_Functions; }
    const CFunctions& GetFunctions() const { return m_Functions; }
    int GetOwned() const { return m_Owned; }
    void SetOwned(int owned) { m_Owned = owned; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteObject("functions", TTypedListWriter<CFunctions>("item", m_Functions));
    }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    TNFunctionsAggregate(int count, int owned) : m_Functions(count < 0 ? 0 : count), m_Owned(owned)
    {
        for (int i = 0; i < m_Functions.GetCount(); ++i)
            m_Functions[i] = nullptr;
    }

    // A copy owns clones of the other's members, whatever the other's flag.
    TNFunctionsAggregate(const TNFunctionsAggregate& other) : m_Functions(other.m_Functions.GetCount()), m_Owned(1)
    {
        for (int i = 0; i < m_Functions.GetCount(); ++i)
            m_Functions[i] = other.m_Functions[i] != nullptr ? other.m_Functions[i]->Clone() : nullptr;
    }

    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    CFunctions m_Functions;
    int m_Owned;

private:
    void DeleteMembersFrom(int index)
    {
        for (int i = index; i < m_Functions.GetCount(); ++i) {
            delete m_Functions[i];
            m_Functions[i] = nullptr;
        }
    }
};

template <class I>
bool TNFunctionsAggregate<I>::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    // Functions the aggregate does not own are never changed: an update works on clones.
    if (m_Owned != 1 && incremental) {
        for (int i = 0; i < m_Functions.GetCount(); ++i)
            if (m_Functions[i] != nullptr)
                m_Functions[i] = m_Functions[i]->Clone();
        m_Owned = 1;
    }

    const int oldCount = m_Functions.GetCount();
    // Reading starts from the members only when they are ours to change (objects we made, so
    // they may be written).
    std::vector<I*> slots(oldCount, nullptr);
    if (m_Owned == 1)
        for (int i = 0; i < oldCount; ++i)
            slots[i] = const_cast<I*>(m_Functions[i]);

    TTypedListReader<I> reader("item", slots);
    if (!stream.ReadObject("functions", reader)) {
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i] != (i < oldCount ? m_Functions[i] : nullptr))
                delete slots[i];
        if (!incremental) {
            if (m_Owned == 1)
                DeleteMembersFrom(0);
            m_Functions.Resize(0, true);
        }
        return incremental;
    }

    const int newCount = static_cast<int>(slots.size());
    if (m_Owned == 1)
        DeleteMembersFrom(newCount);
    m_Functions.Resize(newCount, true);
    for (int i = oldCount; i < newCount; ++i)
        m_Functions[i] = nullptr;
    for (int i = 0; i < newCount; ++i) {
        const I* old = m_Functions[i];
        // An empty slot that was not stored as null (a creation that failed in an incremental
        // stream) keeps the member; a stored null empties the position.
        if (slots[i] == old || (slots[i] == nullptr && !reader.IsStoredNull(i)))
            continue;
        if (m_Owned == 1)
            delete old;
        m_Functions[i] = slots[i];
    }
    m_Owned = 1;
    return true;
}

} // namespace Zorvik::Math
