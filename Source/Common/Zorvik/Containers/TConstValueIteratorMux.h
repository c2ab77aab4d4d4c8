/*
 * Chains two value iterators into one sequence, with m_current pointing at the one being walked.
 * MoveToBegin starts on the first, and MoveToSecondWhenFirstIsDone goes over to the second once
 * the first has run out. Call MoveToBegin before reading, as the constructor moves neither
 * iterator.
 */
#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"

namespace Zorvik::Containers {

// Walks the values of a first iterator, then those of a second one; an empty first iterator is
// passed over. Owns both (either may be null).
template <class V, class I = IConstValueIterator<V>>
class TConstValueIteratorMux : public virtual IConstValueIterator<V> {
public:
    TConstValueIteratorMux(I* first, I* second) : m_first(first), m_second(second), m_current(first) {}
    TConstValueIteratorMux(const TConstValueIteratorMux&) = delete;
    TConstValueIteratorMux& operator=(const TConstValueIteratorMux&) = delete;

    // Both are deleted here, so they must be two different objects made with new.
    ~TConstValueIteratorMux() override
    {
        delete m_first;
        delete m_second;
    }

    bool IsAtEnd() const override { return m_current == nullptr || m_current->IsAtEnd(); }

    void MoveToEnd() override
    {
        if (m_first != nullptr)
            m_first->MoveToEnd();
        if (m_second != nullptr)
            m_second->MoveToEnd();
    }

    void MoveToBegin() override
    {
        m_current = m_first;
        if (m_first != nullptr)
            m_first->MoveToBegin();
        MoveToSecondWhenFirstIsDone();
    }

    void MoveNext() override
    {
        if (m_current == nullptr)
            return;
        m_current->MoveNext();
        MoveToSecondWhenFirstIsDone();
    }

    // Needs IsAtEnd to be false, since m_current may be null at the end.
    V GetValue() const override { return m_current->GetValue(); }

private:
    // Does nothing once the second is current, so reaching its end does not rewind it. A null
    // first counts as finished.
    void MoveToSecondWhenFirstIsDone()
    {
        if (m_current != m_first || !IsAtEnd())
            return;
        m_current = m_second;
        if (m_second != nullptr)
            m_second->MoveToBegin();
    }

    I* m_first;
    I* m_second;
    I* m_current;
};

} // namespace Zorvik::Containers
