#pragma once

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/TValueFactory.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/TICaptureObjectFactory.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>

namespace Zorvik::Audio::Plugin {

// An output value of the plug-in that the audio side writes and the user interface reads:
// the factory keeps its own copy under the shared lock (the plug-in's output-objects lock,
// which the audio side only tries), and readers take copies under the same lock. Every
// SetValue notifies, also when the value did not change, after the lock is released.
template <class IConstInfo, class CInfo>
class TMTCaptureObjectFactory
    : public virtual DataModel::TICaptureObjectFactory<typename DataModel::TCaptureKind<IConstInfo>::Value, IConstInfo> {
public:
    using Value = typename DataModel::TCaptureKind<IConstInfo>::Value;
    using Copy = typename Core::TValueStorage<Value>::Copy;

    TMTCaptureObjectFactory() = default;
    TMTCaptureObjectFactory(const TMTCaptureObjectFactory&) = delete;
    TMTCaptureObjectFactory& operator=(const TMTCaptureObjectFactory&) = delete;
    ~TMTCaptureObjectFactory() override = default;

    // A new copy owned by the caller; null before any value was set.
    Copy CreateValue() const override
    {
        const Core::CAutoLock guard(m_sharedLock);
        return m_value.CreateValue();
    }

    void SetValue(Value value) override
    {
        {
            const Core::CAutoLock guard(m_sharedLock);
            m_value.SetValue(value);
            m_changed.store(true, std::memory_order_relaxed);
        }
        m_valueChanged.Notify();
    }

    const IConstInfo& GetInfo() const override { return m_info; }
    IConstInfo& GetInfo() override { return m_info; }
    CInfo& GetWritableInfo() { return m_info; }

    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }

    void BeginCapture() override
    {
        if (!m_captured.exchange(true))
            m_beginCapture.Notify();
    }

    void EndCapture() override
    {
        if (m_captured.exchange(false))
            m_endCapture.Notify();
    }

    void Lock() override
    {
        if (m_sharedLock != nullptr)
            m_sharedLock->Lock();
    }

    void Unlock() override
    {
        if (m_sharedLock != nullptr)
            m_sharedLock->Unlock();
    }

    // Not owned; null sets without locking. Set before the factory is shared.
    void SetSharedLock(Core::ILock* lock) { m_sharedLock = lock; }
    bool IsChanged() const { return m_changed.load(std::memory_order_relaxed); }
    void ClearChanged() { m_changed.store(false, std::memory_order_relaxed); }

private:
    Core::TValueFactory<Value, System::CMTEventProvider, typename DataModel::TCaptureKind<IConstInfo>::Equals> m_value;
    Core::ILock* m_sharedLock = nullptr;
    CInfo m_info;
    System::CMTEventProvider m_valueChanged;
    System::CMTEventProvider m_beginCapture;
    System::CMTEventProvider m_endCapture;
    std::atomic<bool> m_captured = false;
    std::atomic<bool> m_changed = true;
};

} // namespace Zorvik::Audio::Plugin
