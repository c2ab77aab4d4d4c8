#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/Core/TValueStorage.h"

#include <type_traits>

namespace Zorvik::Core {

struct DefaultEqualFunctor {
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        return a == b;
    }
};

// An observable value: SetValue stores and notifies (after the store) only when the value
// differs from the held one. P is the event provider class, E the equality functor.
template <class V, class P = CEventProvider, class E = DefaultEqualFunctor>
class TValue : public virtual TIValue<V> {
public:
    TValue() = default;
    explicit TValue(V initial) : m_storage(initial) {}
    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    virtual bool IsEqual(V value) const { return m_storage.HasValue() && E{}(m_storage.Get(), value); }

    V GetValue() const override { return m_storage.Get(); }

    void SetValue(V value) override
    {
        if (IsEqual(value))
            return;
        m_storage.Store(value);
        m_changed.Notify();
    }

    IEventProvider* GetValueChangedEvent() override { return &m_changed; }

    bool HasValue() const { return m_storage.HasValue(); }
    typename TValueStorage<V>::Copy CreateCopy() const { return m_storage.CreateCopy(); }

    // Objects held by reference: stores that very object with the given owned flag (the
    // previously owned object dies when it is another one); notifies unless it is the same
    // object or an equal one.
    template <class O>
        requires std::is_reference_v<V> && std::is_convertible_v<O*, const std::remove_reference_t<V>*>
    void AssignValue(O* object, int owned)
    {
        bool unchanged = object == m_storage.GetPointer() || (object != nullptr && IsEqual(*object));
        m_storage.Adopt(object, owned);
        if (!unchanged)
            m_changed.Notify();
    }

private:
    TValueStorage<V> m_storage;
    P m_changed;
};

} // namespace Zorvik::Core
