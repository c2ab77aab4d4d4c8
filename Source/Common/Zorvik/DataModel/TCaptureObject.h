#pragma once

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/ILock.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"

#include <atomic>

namespace Zorvik::DataModel {

// A value of one kind with its description (CInfo, seen as IInfo) and its edit gesture
// state; P is the event provider of its events. With a lock (which must be re-entrant),
// SetValue, BeginCapture and EndCapture run entirely under it, listeners included; readers
// never lock. The value starts as the description's default.
template <class IInfo, class CInfo, class P>
class TCaptureObject : public virtual TICaptureObject<typename TCaptureKind<IInfo>::Value, IInfo> {
public:
    using Value = typename TCaptureKind<IInfo>::Value;

    explicit TCaptureObject(Core::ILock* lock = nullptr) : m_value(m_info.GetDefaultValue()), m_lock(lock) {}
    TCaptureObject(const TCaptureObject&) = delete;
    TCaptureObject& operator=(const TCaptureObject&) = delete;
    ~TCaptureObject() override = default;

    Value GetValue() const override { return ReadValue(); }

    void SetValue(Value value) override
    {
        const Core::CAutoLock guard(m_lock);
        StoreValue(value);
        m_valueSet.Notify();
    }

    Core::IEventProvider* GetValueChangedEvent() override { return m_value.GetValueChangedEvent(); }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }

    // A second begin does nothing; one end ends the gesture.
    void BeginCapture() override
    {
        const Core::CAutoLock guard(m_lock);
        if (m_captured.load(std::memory_order_relaxed))
            return;
        m_captured.store(true, std::memory_order_relaxed);
        m_beginCapture.Notify();
    }

    void EndCapture() override
    {
        const Core::CAutoLock guard(m_lock);
        if (!m_captured.load(std::memory_order_relaxed))
            return;
        m_captured.store(false, std::memory_order_relaxed);
        m_endCapture.Notify();
    }

    const IInfo& GetInfo() const override { return m_info; }
    IInfo& GetInfo() override { return m_info; }
    // The writable description, for the object's owner.
    CInfo& GetWritableInfo() { return m_info; }
    // Notified after every SetValue, also when the value did not change (after the
    // value-changed event when it did).
    Core::IEventProvider* GetValueSetEvent() { return &m_valueSet; }

protected:
    virtual Value ReadValue() const { return m_value.GetValue(); }
    // Every value set reaches the value member through here; the kinds add their rules.
    virtual void StoreValue(Value value) { WriteValue(value); }
    // Stores as given, under the lock, without the rules of StoreValue.
    virtual void SetValueGuarded(Value value)
    {
        const Core::CAutoLock guard(m_lock);
        WriteValue(value);
    }
    // Stores and notifies when the value differs from the held one.
    virtual void WriteValue(Value value) { m_value.SetValue(value); }

    Core::ILock* GetLock() const { return m_lock; }

    CInfo m_info;
    Core::TValue<Value, P, typename TCaptureKind<IInfo>::Equals> m_value;

private:
    P m_valueSet;
    P m_beginCapture;
    P m_endCapture;
    std::atomic<bool> m_captured = false;
    Core::ILock* m_lock;
};

} // namespace Zorvik::DataModel
