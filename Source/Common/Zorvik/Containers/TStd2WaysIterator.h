/*
 * Adds backward moves to the forward cursor that TStdIterator takes from TStdCursor. Both
 * directions share m_current, and the container's end() stands for the at-end state. Neither
 * MoveNext nor MovePrevious leaves that state; MoveToBegin or MoveToLast starts a new walk.
 * GetItem dereferences the position, so IsAtEnd has to be false before it is called.
 */
#pragma once

#include "Zorvik/Containers/I2WaysIterator.h"
#include "Zorvik/Containers/TStdIterator.h"

namespace Zorvik::Containers {

// Iterator in both directions over a bidirectional standard container.
template <class T, class TContainer, class TConverter = Core::TIdentityConverter<T>>
class TStd2WaysIterator : public TStdIterator<T, TContainer, TConverter>, public virtual I2WaysIterator<T> {
    using Base = TStdIterator<T, TContainer, TConverter>;

public:
    explicit TStd2WaysIterator(TContainer& container) : Base(container) {}

    bool IsAtEnd() const override { return Base::IsAtEnd(); }
    void MoveToEnd() override { Base::MoveToEnd(); }
    void MoveToBegin() override { Base::MoveToBegin(); }
    void MoveNext() override { Base::MoveNext(); }
    const T* GetItem() const override { return Base::GetItem(); }
    T* GetItem() override { return Base::GetItem(); }

    void MoveToLast() override
    {
        // Stepping back from end() is valid just when there is an element, so an empty container
        // stays at the end.
        this->m_current = this->m_container->end();
        if (this->m_current != this->m_container->begin())
            --this->m_current;
    }

    void MovePrevious() override
    {
        // Tested first because begin() must not be decremented; an empty container also takes this
        // branch.
        if (this->m_current == this->m_container->begin())
            this->m_current = this->m_container->end();
        else if (this->m_current != this->m_container->end())
            --this->m_current;
    }
};

} // namespace Zorvik::Containers
