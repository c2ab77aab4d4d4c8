#pragma once

#include "Zorvik/Core/TValueStorage.h"

namespace Zorvik::Core {

template <class V>
class TIConstValueFactory {
public:
    // A new copy of the current value, owned by the caller (texts: a new character array).
    virtual typename TValueStorage<V>::Copy CreateValue() const = 0;
    virtual ~TIConstValueFactory() = default;
};

template <class V>
class TIValueFactory : public virtual TIConstValueFactory<V> {
public:
    virtual void SetValue(V value) = 0;
};

} // namespace Zorvik::Core
