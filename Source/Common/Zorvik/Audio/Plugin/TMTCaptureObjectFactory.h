#pragma once

#include "Zorvik/Audio/Plugin/TMTCaptureObjectFactoryBase.h"
#include "Zorvik/Audio/Plugin/TOutputValueCopy.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/CaptureKinds.h"

#include <atomic>

namespace Zorvik::Audio::Plugin {

// An output value of the plug-in that the audio side writes and the user interface reads:
// the factory keeps its own copy under the shared lock (the plug-in's output-objects lock,
// which the audio side only tries), and readers take copies under the same lock. Every
// SetValue notifies, also when the value did not change, after the lock is released.
//
// The plug-in's own copying splits SetValue in two: with the shared lock held it copies the
// value (in place when it can, see TOutputValueCopy) and marks the factory; after releasing
// the lock it tells the listeners of every marked factory.
template <class IConstInfo, class CInfo>
class TMTCaptureObjectFactory
    : public TMTCaptureObjectFactoryBase<typename DataModel::TCaptureKind<IConstInfo>::Value, IConstInfo, CInfo> {
    using Base = TMTCaptureObjectFactoryBase<typename DataModel::TCaptureKind<IConstInfo>::Value, IConstInfo, CInfo>;
    using Base::m_changed;
    using Base::m_sharedLock;
    using Base::m_valueChanged;

public:
    using Value = typename DataModel::TCaptureKind<IConstInfo>::Value;
    using Copy = typename TOutputValueCopy<Value>::Copy;

    TMTCaptureObjectFactory() = default;
    TMTCaptureObjectFactory(const TMTCaptureObjectFactory&) = delete;
    TMTCaptureObjectFactory& operator=(const TMTCaptureObjectFactory&) = delete;
    ~TMTCaptureObjectFactory() override = default;

    // A new copy owned by the caller; null before any value was set.
    Copy CreateValue() const override
    {
        const Core::CAutoLock guard(m_sharedLock);
        return m_value.CreateCopy();
    }

    void SetValue(Value value) override
    {
        {
            const Core::CAutoLock guard(m_sharedLock);
            m_value.Store(value);
            m_changed.store(true, std::memory_order_relaxed);
        }
        m_valueChanged.Notify();
    }

    // With the shared lock held: copies the value without allocating and marks the factory;
    // false (nothing changed) when the value needs new storage.
    bool CopyValueInPlace(Value value)
    {
        if (!m_value.CopyInPlace(value))
            return false;
        MarkChanged();
        return true;
    }

    // With the shared lock held: copies the value, allocating when needed, and marks the
    // factory.
    void StoreValue(Value value)
    {
        m_value.Store(value);
        MarkChanged();
    }

    // Without the shared lock: tells the listeners once about the values copied since the
    // last call.
    void NotifyIfMarked()
    {
        if (m_notifyPending.exchange(false, std::memory_order_acq_rel))
            m_valueChanged.Notify();
    }

    // The object held, for the plug-in to take back what it holds of the plug-in; null for
    // none. Objects only.
    auto* GetHeldObject() const { return m_value.Get(); }

private:
    void MarkChanged()
    {
        m_changed.store(true, std::memory_order_relaxed);
        m_notifyPending.store(true, std::memory_order_release);
    }

    TOutputValueCopy<Value> m_value;
    std::atomic<bool> m_notifyPending = false;
};

} // namespace Zorvik::Audio::Plugin
