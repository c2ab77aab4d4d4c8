#pragma once

#include "Zorvik/Containers/IConstIterator.h"
#include "Zorvik/Core/Converters.h"

namespace Zorvik::Containers {

// Iterator over a standard (or Boost.Unordered) container; the converter chooses what an
// element shows. The container is not owned and must outlive the iterator.
template <class T, class TContainer, class TConverter = Core::TIdentityConverter<T>>
class TStdConstIterator : public virtual IConstIterator<T> {
public:
    explicit TStdConstIterator(const TContainer& container)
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
    const T* GetItem() const override { return &TConverter::Convert(*m_current); }

private:
    const TContainer* m_container;
    typename TContainer::const_iterator m_current;
};

} // namespace Zorvik::Containers
