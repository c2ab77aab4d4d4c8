#pragma once

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/DataModel/TIConstCaptureObjectTimerProxy.h"
#include "Zorvik/DataModel/TValueHolder.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/ITimerProvider.h"

#include "Platform/Win32/Messages.h"

#include <atomic>
#include <memory>

namespace Zorvik::DataModel {

// The view of a capture object (of the kind described by IInfo) that a user interface binds
// to when the object changes on other threads. The target's events, on whatever thread they
// fire, only set flags; every tick of the timer (50 ms unless set otherwise) publishes to the
// proxy's own listeners, on the timer's thread, what happened since the last tick: at most
// one begin of gesture before the value change and one end after it. The value is read from
// the target on the first read after a change, into a copy the proxy owns, under the
// target's lock when one is given (the lock its writers take). Neither the target nor the
// timer provider is owned; both must outlive the proxy.
template <class IInfo>
class TConstCaptureObjectTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<typename TCaptureKind<IInfo>::Value, IInfo>> {
public:
    using Value = typename TCaptureKind<IInfo>::Value;
    using IConstTarget = TIConstCaptureObject<Value, IInfo>;

    TConstCaptureObjectTimerProxy(IConstTarget* target, System::ITimerProvider* timers, Core::ILock* targetLock = nullptr)
        : m_target(target), m_timers(timers), m_targetLock(targetLock)
    {
        m_target->GetBeginCaptureEvent()->AddListener(&m_beginListener);
        m_target->GetEndCaptureEvent()->AddListener(&m_endListener);
        m_target->GetValueChangedEvent()->AddListener(&m_valueListener);
        AddTimerCommand(50);
        const bool captured = m_target->IsCaptured();
        m_captured = captured;
        m_capturedPending.store(captured);
    }
    TConstCaptureObjectTimerProxy(const TConstCaptureObjectTimerProxy&) = delete;
    TConstCaptureObjectTimerProxy& operator=(const TConstCaptureObjectTimerProxy&) = delete;

    ~TConstCaptureObjectTimerProxy() override
    {
        m_target->GetBeginCaptureEvent()->RemoveListener(&m_beginListener);
        m_target->GetEndCaptureEvent()->RemoveListener(&m_endListener);
        m_target->GetValueChangedEvent()->RemoveListener(&m_valueListener);
        m_timers->RemoveTimer(m_timerCommand, true);
    }

    // One refresh step; the timer runs it.
    virtual void OnTimer()
    {
        if (!m_enabled.load())
            return;
        const bool old = m_captured;
        const bool captured = m_capturedPending.load();
        m_captured = captured;
        if (old != captured && captured)
            m_beginCapture.Notify();
        UpdateValue();
        if (old != captured && !m_captured)
            m_endCapture.Notify();
    }

    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured; }

    // The proxy's copy of the target's value, taken on the first read after a change. A text
    // stays valid until the next change is published.
    Value GetValue() const override
    {
        if (!m_cache)
            RefreshCache();
        return m_cache->GetValue();
    }

    const IInfo& GetInfo() const override { return m_target->GetInfo(); }
    IInfo& GetInfo() override { return m_target->GetInfo(); }

    void UpdateValue() override
    {
        const Core::CAutoLock guard(m_lock);
        if (!m_updateEnabled || !m_valuePending.exchange(false))
            return;
        m_cache.reset();
        m_valueChanged.Notify();
    }

    void EnableUpdate(bool enable) override
    {
        const Core::CAutoLock guard(m_lock);
        m_updateEnabled = enable;
    }

    // Replaces the timer even for the same period; the period is passed on unchecked.
    void SetRefreshTime(int milliseconds) override
    {
        m_timers->RemoveTimer(m_timerCommand, true);
        AddTimerCommand(milliseconds);
    }

    int GetRefreshTime() const override { return m_refreshTime; }

    // Paused, ticks publish nothing; what happens meanwhile is published by the first tick
    // after resuming.
    void SetPaused(bool paused) { m_enabled.store(!paused); }
    bool IsPaused() const { return !m_enabled.load(); }

protected:
    IConstTarget* GetTarget() const { return m_target; }
    Core::ILock* GetTargetLock() const { return m_targetLock; }

    // Takes a copy of the target's current value, under the target's lock: a function or a
    // text being replaced on another thread is never copied half-way.
    void RefreshCache() const
    {
        const Core::CAutoLock guard(m_targetLock);
        m_cache = std::make_unique<TValueHolder<IInfo>>();
        m_cache->SetValue(m_target->GetValue());
    }

    void ClearValuePending() { m_valuePending.store(false); }
    void NotifyValueChanged() { m_valueChanged.Notify(); }
    void NotifyBeginCapture() { m_beginCapture.Notify(); }
    void NotifyEndCapture() { m_endCapture.Notify(); }
    // Returns the published capture state before the change.
    bool ExchangeCaptured(bool captured)
    {
        const bool old = m_captured;
        m_captured = captured;
        return old;
    }

private:
    // The target's listeners, on the writing thread: flags, and the bell for the polling timer.
    void OnTargetBeginCapture()
    {
        m_capturedPending.store(true);
        Platform::RingPollingBell();
    }
    void OnTargetEndCapture()
    {
        m_capturedPending.store(false);
        Platform::RingPollingBell();
    }
    void OnTargetValueChanged()
    {
        m_valuePending.store(true);
        Platform::RingPollingBell();
    }

    void AddTimerCommand(int milliseconds)
    {
        m_timerCommand = new Core::TCommand<TConstCaptureObjectTimerProxy, void>(this, &TConstCaptureObjectTimerProxy::Tick);
        m_timers->AddPollingTimer(milliseconds, m_timerCommand);
        m_refreshTime = milliseconds;
    }

    void Tick() { OnTimer(); }

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    std::atomic<bool> m_valuePending = false;
    bool m_captured = false;
    std::atomic<bool> m_capturedPending = false;
    mutable std::unique_ptr<TValueHolder<IInfo>> m_cache;
    IConstTarget* m_target;
    System::ITimerProvider* m_timers;
    Core::ILock* m_targetLock;
    Core::ICommand* m_timerCommand = nullptr;
    Core::TCommand<TConstCaptureObjectTimerProxy, void> m_valueListener{this, &TConstCaptureObjectTimerProxy::OnTargetValueChanged};
    Core::TCommand<TConstCaptureObjectTimerProxy, void> m_beginListener{this, &TConstCaptureObjectTimerProxy::OnTargetBeginCapture};
    Core::TCommand<TConstCaptureObjectTimerProxy, void> m_endListener{this, &TConstCaptureObjectTimerProxy::OnTargetEndCapture};
    std::atomic<bool> m_enabled = true;
    int m_refreshTime = 50;
    System::CCriticalSection m_lock;
    bool m_updateEnabled = true;
};

} // namespace Zorvik::DataModel
