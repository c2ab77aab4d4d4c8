#pragma once

#include "Zorvik/Containers/IConstIterator.h"

namespace Zorvik::Containers {

template <class T>
class TIConst2WaysIterator : public virtual IConstIterator<T> {
public:
    // On the last element, or at the end when empty.
    virtual void MoveToLast() = 0;
    // Back one element; from the first element to the end.
    virtual void MovePrevious() = 0;
    ~TIConst2WaysIterator() override = default;
};

} // namespace Zorvik::Containers
