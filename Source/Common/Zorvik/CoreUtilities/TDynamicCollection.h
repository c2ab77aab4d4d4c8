#pragma once

#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/TDynamicVector.h"

namespace Zorvik::CoreUtilities {

// Owns a vector of T and shows it as a vector of I (T derives from or is I). The holder
// fills the vector through GetVector. Indexes outside the vector give null.
template <class T, class I, class TVectorOfI = Containers::IVector<I>, class TVector = Core::TDynamicVector<T>>
class TDynamicCollection : public virtual TVectorOfI {
public:
    explicit TDynamicCollection(int count = 0) : m_vector(count) {}

    int GetCount() const override { return m_vector.GetCount(); }
    const I* GetAt(int index) const override { return IsValid(index) ? &m_vector[index] : nullptr; }
    I* GetAt(int index) override { return IsValid(index) ? &m_vector[index] : nullptr; }

    TVector& GetVector() { return m_vector; }
    const TVector& GetVector() const { return m_vector; }

private:
    bool IsValid(int index) const { return index >= 0 && index < m_vector.GetCount(); }

    TVector m_vector;
};

} // namespace Zorvik::CoreUtilities
