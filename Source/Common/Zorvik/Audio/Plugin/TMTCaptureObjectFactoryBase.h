#pragma once

#include "Zorvik/Core/ILock.h"
#include "Zorvik/DataModel/TICaptureObjectFactory.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>

namespace Zorvik::Audio::Plugin {

// What the factories of values crossing threads have in common: the description, the capture
// state with its events, the value-changed event, the shared lock (not owned; null works
// without locking; set before the factory is shared) and the changed flag (a new factory
// counts as changed). The derived factory keeps the value and notifies its changes.
template <class V, class IConstInfo, class CInfo>
class TMTCaptureObjectFactoryBase : public virtual DataModel::TICaptureObjectFactory<V, IConstInfo> {
public:
    TMTCaptureObjectFactoryBase() = default;
    TMTCaptureObjectFactoryBase(const TMTCaptureObjectFactoryBase&) = delete;
    TMTCaptureObjectFactoryBase& operator=(const TMTCaptureObjectFactoryBase&) = delete;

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

    // The shared lock, when there is one.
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

    void SetSharedLock(Core::ILock* lock) { m_sharedLock = lock; }
    bool IsChanged() const { return m_changed.load(std::memory_order_relaxed); }
    void ClearChanged() { m_changed.store(false, std::memory_order_relaxed); }

protected:
    Core::ILock* m_sharedLock = nullptr;
    System::CMTEventProvider m_valueChanged;
    std::atomic<bool> m_changed = true;

private:
    CInfo m_info;
    System::CMTEventProvider m_beginCapture;
    System::CMTEventProvider m_endCapture;
    std::atomic<bool> m_captured = false;
};

} // namespace Zorvik::Audio::Plugin
