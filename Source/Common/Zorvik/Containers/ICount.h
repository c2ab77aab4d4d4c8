#pragma once

#include "Zorvik/Containers/IConstCount.h"

namespace Zorvik::Containers {

class ICount : public virtual IConstCount {
public:
    // Resizes the collection; an implementation may adjust the count it is given.
    virtual void SetCount(int count) = 0;
    ~ICount() override = default;
};

} // namespace Zorvik::Containers
