/*
 * Forwards every call to an inner TValue, which does the storing, the equality test and the
 * notification, so CreateValue copies what SetValue last stored.
 */
#pragma once

#include "Zorvik/Core/TIValueFactory.h"
#include "Zorvik/Core/TValue.h"

namespace Zorvik::Core {

// A value that hands out copies of itself; changes notify like TValue.
template <class V, class P = CEventProvider, class E = DefaultEqualFunctor>
class TValueFactory : public virtual TIValueFactory<V>, public virtual IValueChangedEventProvider {
public:
    TValueFactory() = default;
    explicit TValueFactory(V initial) : m_value(initial) {}

    typename TValueStorage<V>::Copy CreateValue() const override { return m_value.CreateCopy(); }
    void SetValue(V value) override { m_value.SetValue(value); }
    // The provider lives inside m_value, so the returned pointer is valid only while this object
    // exists.
    IEventProvider* GetValueChangedEvent() override { return m_value.GetValueChangedEvent(); }

    V GetValue() const { return m_value.GetValue(); }

private:
    TValue<V, P, E> m_value;
};

} // namespace Zorvik::Core
