/*
 * Adds read-only access by index to IConstCount, handing out pointers to elements rather than
 * copies.
 */
#pragma once

#include "Zorvik/Containers/IConstCount.h"

namespace Zorvik::Containers {

template <class T>
class IConstVector : public virtual IConstCount {
public:
    // index in 0 .. count - 1.
    virtual const T* GetAt(int index) const = 0;
    ~IConstVector() override = default;
};

} // namespace Zorvik::Containers
