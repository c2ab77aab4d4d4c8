#pragma once

#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Core/RefCountItemPtr.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::Audio::DSP {

// A growable vector of references to shared items; a null slot is the empty state. Storing an
// item takes a reference and releases the one held; only growth past the capacity allocates.
// Indexes are not checked: the owner sizes the vector first.
template <class T>
class TRefCountItemValues : public virtual Containers::IValueVector<Core::IRefCountItem<T>*> {
public:
    using Item = Core::IRefCountItem<T>;

    int GetCount() const override { return m_slots.GetCount(); }
    Item* GetValueAt(int index) const override { return m_slots[index].Get(); }
    void SetValueAt(int index, Item* item) override { m_slots[index].Set(item); }

    // New slots are null; slots dropped by shrinking release their items.
    void Resize(int count)
    {
        if (count < 0)
            count = 0;
        for (int i = count; i < m_slots.GetCount(); ++i)
            m_slots[i].Set(nullptr);
        m_slots.Resize(count, false);
    }

    // Every slot becomes null; the count stays.
    void ReleaseValues()
    {
        for (int i = 0; i < m_slots.GetCount(); ++i)
            m_slots[i].Set(nullptr);
    }

private:
    Core::TDynamicVector<Core::RefCountItemPtr<T>> m_slots;
};

} // namespace Zorvik::Audio::DSP
