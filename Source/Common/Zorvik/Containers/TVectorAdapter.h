/*
 * Adds a writable GetAt to the read-only view of TConstVectorAdapter. Count and storage pointer
 * are read through the stored addresses on each call, so a returned pointer lasts no longer than
 * the holder's current storage.
 */
#pragma once

#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Containers/TConstVectorAdapter.h"

namespace Zorvik::Containers {

// Writable view, as a vector of I, over an array of T held elsewhere.
template <class I, class T = I, class TConverter = Core::TIdentityConverter<T>>
class TVectorAdapter : public TConstVectorAdapter<I, T, TConverter>, public virtual IVector<I> {
    using Base = TConstVectorAdapter<I, T, TConverter>;

public:
    TVectorAdapter(const int* count, T* const* items) : Base(count, items) {}

    int GetCount() const override { return Base::GetCount(); }
    const I* GetAt(int index) const override { return Base::GetAt(index); }

    I* GetAt(int index) override
    {
        // A null count address gives a count of 0, so the range test returns before m_items is
        // dereferenced.
        if (index < 0 || index >= GetCount() || *this->m_items == nullptr)
            return nullptr;
        return &TConverter::Convert((*this->m_items)[index]);
    }
};

} // namespace Zorvik::Containers
