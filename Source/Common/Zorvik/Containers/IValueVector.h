/*
 * Adds writing by index to IConstValueVector, passing values themselves rather than pointers to
 * elements.
 */
#pragma once

#include "Zorvik/Containers/IConstValueVector.h"

namespace Zorvik::Containers {

template <class V>
class IValueVector : public virtual IConstValueVector<V>, public virtual IConstCount {
public:
    virtual void SetValueAt(int index, V value) = 0;
    ~IValueVector() override = default;
};

} // namespace Zorvik::Containers
