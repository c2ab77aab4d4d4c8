#pragma once

#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::Containers {

// A vector of T whose element i is produced on demand by the getter stored in item i,
// called with the data stored beside it.
template <class T, class TVectorInterface = IVector<T>>
class TVectorMapper : public virtual TVectorInterface {
public:
    using Getter = T* (*)(void* data);

    struct Item {
        Getter getter = nullptr;
        void* data = nullptr;
    };

    explicit TVectorMapper(int count = 0) : m_items(count) {}

    // Items that become new have no getter and give null until SetItem.
    void SetCount(int count)
    {
        const int old = m_items.GetCount();
        m_items.Resize(count, true);
        for (int i = old; i < m_items.GetCount(); ++i)
            m_items[i] = Item();
    }

    void SetItem(int index, Getter getter, void* data)
    {
        if (index >= 0 && index < m_items.GetCount())
            m_items[index] = Item{getter, data};
    }

    int GetCount() const override { return m_items.GetCount(); }
    const T* GetAt(int index) const override { return Produce(index); }
    T* GetAt(int index) override { return Produce(index); }

private:
    T* Produce(int index) const
    {
        if (index < 0 || index >= m_items.GetCount() || m_items[index].getter == nullptr)
            return nullptr;
        return m_items[index].getter(m_items[index].data);
    }

    Core::TDynamicVector<Item> m_items;
};

} // namespace Zorvik::Containers
