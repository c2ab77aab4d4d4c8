/*
 * Adds writable access by index to IConstVector; the using-declaration keeps the const GetAt
 * visible beside it.
 */
#pragma once

#include "Zorvik/Containers/IConstVector.h"

namespace Zorvik::Containers {

template <class T>
class IVector : public virtual IConstVector<T>, public virtual IConstCount {
public:
    using IConstVector<T>::GetAt;
    virtual T* GetAt(int index) = 0;
    ~IVector() override = default;
};

} // namespace Zorvik::Containers
