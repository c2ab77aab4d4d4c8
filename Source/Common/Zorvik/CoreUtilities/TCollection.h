#pragma once

#include "Zorvik/Containers/IVector.h"

namespace Zorvik::CoreUtilities {

// Owns a fixed set of N elements of T and shows them as a vector of I. Indexes outside the
// set give null.
template <class T, class I, int N, class TVectorOfI = Containers::IVector<I>>
class TCollection : public virtual TVectorOfI {
    static_assert(N > 0, "a collection holds at least one element");

public:
    int GetCount() const override { return N; }
    const I* GetAt(int index) const override { return IsValid(index) ? &m_items[index] : nullptr; }
    I* GetAt(int index) override { return IsValid(index) ? &m_items[index] : nullptr; }

    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }

private:
    static bool IsValid(int index) { return index >= 0 && index < N; }

    T m_items[N] = {};
};

} // namespace Zorvik::CoreUtilities
