#pragma once

#include "Zorvik/Core/TIValue.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>
#include <type_traits>

namespace Zorvik::System {

// An observable value that any thread may read and write at any time: the value is atomic, so
// a reader on one thread never races the store of another. SetValue notifies after the store,
// through a multi-thread event provider, only when it changed the value: of two threads
// storing the same new value at once, one notifies.
template <class V>
    requires std::is_trivially_copyable_v<V>
class TAtomicValue : public virtual Core::TIValue<V> {
public:
    explicit TAtomicValue(V initial) : m_value(initial) {}
    TAtomicValue(const TAtomicValue&) = delete;
    TAtomicValue& operator=(const TAtomicValue&) = delete;

    V GetValue() const override { return m_value.load(); }
    void SetValue(V value) override
    {
        if (m_value.exchange(value) != value)
            m_changed.Notify();
    }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_changed; }

private:
    std::atomic<V> m_value;
    CMTEventProvider m_changed;
};

} // namespace Zorvik::System
