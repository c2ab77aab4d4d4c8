/*
 * Adds a writable GetItem to IConstIterator; the using-declaration keeps it from hiding the const
 * one.
 */
#pragma once

#include "Zorvik/Containers/IConstIterator.h"

namespace Zorvik::Containers {

template <class T>
class IIterator : public virtual IConstIterator<T> {
public:
    using IConstIterator<T>::GetItem;
    virtual T* GetItem() = 0;
    ~IIterator() override = default;
};

} // namespace Zorvik::Containers
