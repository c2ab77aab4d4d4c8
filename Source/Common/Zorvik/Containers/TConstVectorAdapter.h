#pragma once

#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Core/Converters.h"

namespace Zorvik::Containers {

// Read-only view, as a vector of I, over an array of T held elsewhere: the view keeps the
// addresses of the holder's count and storage pointer, so it follows the array as it grows.
// Indexes outside the array give null.
template <class I, class T = I, class TConverter = Core::TIdentityConverter<T>>
class TConstVectorAdapter : public virtual IConstVector<I> {
public:
    TConstVectorAdapter(const int* count, T* const* items) : m_count(count), m_items(items) {}

    int GetCount() const override { return m_count != nullptr ? *m_count : 0; }

    const I* GetAt(int index) const override
    {
        if (index < 0 || index >= GetCount() || *m_items == nullptr)
            return nullptr;
        return &TConverter::Convert((*m_items)[index]);
    }

protected:
    const int* m_count;
    T* const* m_items;
};

} // namespace Zorvik::Containers
