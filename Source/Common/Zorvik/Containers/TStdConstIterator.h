#pragma once

#include "Zorvik/Containers/IConstIterator.h"
#include "Zorvik/Containers/TStdCursor.h"
#include "Zorvik/Core/Converters.h"

namespace Zorvik::Containers {

// Iterator over a standard (or Boost.Unordered) container; the converter chooses what an
// element shows. The container is not owned and must outlive the iterator.
template <class T, class TContainer, class TConverter = Core::TIdentityConverter<T>>
class TStdConstIterator : public TStdCursor<IConstIterator<T>, const TContainer> {
public:
    explicit TStdConstIterator(const TContainer& container)
        : TStdCursor<IConstIterator<T>, const TContainer>(container)
    {
    }

    const T* GetItem() const override { return &TConverter::Convert(*this->m_current); }
};

} // namespace Zorvik::Containers
