#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Core/Converters.h"

namespace Zorvik::Containers {

// Value iterator over a standard (or Boost.Unordered) container; the converter turns an
// element into the value shown. The container is not owned and must outlive the iterator.
template <class V, class TContainer, class TConverter = Core::TIdentityConverter<V>>
class TStdConstValueIterator : public virtual IConstValueIterator<V> {
public:
    explicit TStdConstValueIterator(const TContainer& container)
        : m_container(&container), m_current(container.begin())
    {
    }

    bool IsAtEnd() const override { return m_current == m_container->end(); }
    void MoveToEnd() override { m_current = m_container->end(); }
    void MoveToBegin() override { m_current = m_container->begin(); }
    void MoveNext() override
    {
        if (!IsAtEnd())
            ++m_current;
    }
    V GetValue() const override { return TConverter::Convert(*m_current); }

private:
    const TContainer* m_container;
    typename TContainer::const_iterator m_current;
};

} // namespace Zorvik::Containers
