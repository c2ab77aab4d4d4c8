#pragma once

#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/Containers/TStdCursor.h"
#include "Zorvik/Core/Converters.h"

namespace Zorvik::Containers {

// Iterator over a standard (or Boost.Unordered) container giving writable items; the
// container is not owned and must outlive the iterator.
template <class T, class TContainer, class TConverter = Core::TIdentityConverter<T>>
class TStdIterator : public TStdCursor<IIterator<T>, TContainer> {
public:
    explicit TStdIterator(TContainer& container) : TStdCursor<IIterator<T>, TContainer>(container) {}

    const T* GetItem() const override { return &TConverter::Convert(*this->m_current); }
    T* GetItem() override { return &TConverter::Convert(*this->m_current); }
};

} // namespace Zorvik::Containers
