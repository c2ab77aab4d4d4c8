#pragma once

#include "Zorvik/Containers/IConstCount.h"

namespace Zorvik::Containers {

template <class V>
class IConstValueVector : public virtual IConstCount {
public:
    // A copy of the value at index.
    virtual V GetValueAt(int index) const = 0;
    ~IConstValueVector() override = default;
};

} // namespace Zorvik::Containers
