#pragma once

#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::Containers {

// Value vector over owned pointers: value i is the object pointer i points to. Indexes
// outside the vector, and null pointers, are ignored by SetValueAt and give a default value
// from GetValueAt.
template <class V>
class TPointersValueVector : public virtual IValueVector<V> {
public:
    TPointersValueVector() = default;
    TPointersValueVector(const TPointersValueVector&) = delete;
    TPointersValueVector& operator=(const TPointersValueVector&) = delete;
    ~TPointersValueVector() override { Clear(); }

    // Takes ownership of value (null is stored as a hole).
    void Add(V* value)
    {
        const int index = m_pointers.GetCount();
        m_pointers.Resize(index + 1, false);
        m_pointers[index] = value;
    }

    void Clear()
    {
        for (int i = 0; i < m_pointers.GetCount(); ++i)
            delete m_pointers[i];
        m_pointers.Resize(0, true);
    }

    int GetCount() const override { return m_pointers.GetCount(); }

    V GetValueAt(int index) const override
    {
        const V* value = Find(index);
        return value != nullptr ? *value : V();
    }

    void SetValueAt(int index, V value) override
    {
        if (V* target = const_cast<V*>(Find(index)))
            *target = value;
    }

private:
    const V* Find(int index) const
    {
        return index >= 0 && index < m_pointers.GetCount() ? m_pointers[index] : nullptr;
    }

    Core::TDynamicVector<V*> m_pointers;
};

} // namespace Zorvik::Containers
