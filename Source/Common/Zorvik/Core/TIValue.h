/*
 * Read-only and writable interfaces to a value with a change event; virtual inheritance keeps one
 * shared event provider base.
 */
#pragma once

#include "Zorvik/Core/IValueChangedEventProvider.h"

namespace Zorvik::Core {

template <class V>
class TIConstValue : public virtual IValueChangedEventProvider {
public:
    virtual V GetValue() const = 0;
};

template <class V>
class TIValue : public virtual TIConstValue<V>, public virtual IValueChangedEventProvider {
public:
    virtual void SetValue(V value) = 0;
};

} // namespace Zorvik::Core
