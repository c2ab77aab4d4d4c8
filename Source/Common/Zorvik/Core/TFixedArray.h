#pragma once

#include "Zorvik/Core/Array.h"

namespace Zorvik::Core {

// An array whose count changes only when its owner resizes it, as rows of values sized once per
// set-up. Storage only grows: shrinking keeps it, and elements that become visible again take
// their default value when zeroNew is set, else the value they had. Elements of new storage are
// always defaults. A copy holds exactly the source's count.
template <class T>
class TFixedArray {
public:
    explicit TFixedArray(int count = 0, bool zeroNew = true) : m_items(false), m_zeroNew(zeroNew) { m_items.SetCount(count); }

    int GetCount() const { return m_items.GetCount(); }
    int GetCapacity() const { return m_items.GetCapacity(); }
    bool IsZeroingNew() const { return m_zeroNew; }
    T* GetItems() { return m_items.GetItems(); }
    const T* GetItems() const { return m_items.GetItems(); }
    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }

    // Negative counts count as 0.
    void Resize(int count)
    {
        if (m_zeroNew)
            m_items.Resize(count, T());
        else
            m_items.SetCount(count);
    }

private:
    Array<T> m_items;
    bool m_zeroNew;
};

} // namespace Zorvik::Core
