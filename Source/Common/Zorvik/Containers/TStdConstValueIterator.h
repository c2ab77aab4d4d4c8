#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Containers/TStdCursor.h"
#include "Zorvik/Core/Converters.h"

namespace Zorvik::Containers {

// Value iterator over a standard (or Boost.Unordered) container; the converter turns an
// element into the value shown. The container is not owned and must outlive the iterator.
template <class V, class TContainer, class TConverter = Core::TIdentityConverter<V>>
class TStdConstValueIterator : public TStdCursor<IConstValueIterator<V>, const TContainer> {
public:
    explicit TStdConstValueIterator(const TContainer& container)
        : TStdCursor<IConstValueIterator<V>, const TContainer>(container)
    {
    }

    V GetValue() const override { return TConverter::Convert(*this->m_current); }
};

} // namespace Zorvik::Containers
