/*
 * Combines IIterator's access to writable items with TIConst2WaysIterator in one interface,
 * keeping both forms of GetItem visible.
 */
#pragma once

#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/Containers/TIConst2WaysIterator.h"

namespace Zorvik::Containers {

template <class T>
class I2WaysIterator : public virtual IIterator<T>, public virtual TIConst2WaysIterator<T> {
public:
    using IIterator<T>::GetItem;
    ~I2WaysIterator() override = default;
};

} // namespace Zorvik::Containers
