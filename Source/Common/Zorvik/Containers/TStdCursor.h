#pragma once

#include <utility>

namespace Zorvik::Containers {

// The position of an iterator over a standard (or Boost.Unordered) container, answering the
// moves of the iterator interface I. TContainer is const for iterators that only read. The
// container is not owned and must outlive the iterator.
template <class I, class TContainer>
class TStdCursor : public virtual I {
public:
    explicit TStdCursor(TContainer& container) : m_container(&container), m_current(container.begin()) {}

    bool IsAtEnd() const override { return m_current == m_container->end(); }
    void MoveToEnd() override { m_current = m_container->end(); }
    void MoveToBegin() override { m_current = m_container->begin(); }
    void MoveNext() override
    {
        if (!IsAtEnd())
            ++m_current;
    }

protected:
    TContainer* m_container;
    decltype(std::declval<TContainer&>().begin()) m_current;
};

} // namespace Zorvik::Containers
