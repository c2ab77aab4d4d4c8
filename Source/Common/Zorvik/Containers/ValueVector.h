#pragma once

#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::Containers {

// Value vector over plain values it holds. Indexes outside the vector are ignored by
// SetValueAt and give a default value from GetValueAt.
template <class V>
class ValueVector : public virtual IValueVector<V> {
public:
    explicit ValueVector(int count = 0) : m_values(count)
    {
        for (int i = 0; i < count; ++i)
            m_values[i] = V();
    }

    int GetCount() const override { return m_values.GetCount(); }

    V GetValueAt(int index) const override
    {
        return index >= 0 && index < m_values.GetCount() ? m_values[index] : V();
    }

    void SetValueAt(int index, V value) override
    {
        if (index >= 0 && index < m_values.GetCount())
            m_values[index] = value;
    }

    Core::TDynamicVector<V>& GetValues() { return m_values; }
    const Core::TDynamicVector<V>& GetValues() const { return m_values; }

private:
    Core::TDynamicVector<V> m_values;
};

} // namespace Zorvik::Containers
