#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TIConstCaptureObjectTimerProxy.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/ITimerProvider.h"

#include <atomic>

namespace Zorvik::DataModel::Objects {

// The view of a parameter that changes on other threads (the audio side), for a user
// interface. The target's events only set flags; every tick of the timer (50 ms unless set
// otherwise) publishes, in this order, a begin of gesture, the value and an end of gesture.
// A reported change is always republished; in poll mode the target is read on every tick and
// only a real change (NaN counts as a value) is published. Paused, ticks do nothing; with
// updates disabled (frozen), ticks publish nothing. Neither the target nor the timer
// provider is owned; both must outlive the proxy.
class CConstCaptureParamTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCaptureParam> {
public:
    CConstCaptureParamTimerProxy(IConstCaptureParam* target, System::ITimerProvider* timers);
    CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
    CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;
    ~CConstCaptureParamTimerProxy() override;

    // One refresh step; the timer runs it.
    virtual void OnTimer();

    // Returns whether the proxy now runs (not paused).
    bool SetPaused(bool paused);
    bool IsPaused() const { return !m_enabled.load(); }
    // A proxy that reads its target at every tick needs a plain timer; one told of changes has
    // a polling timer, which a still stretch lets sleep.
    void SetPollTarget(bool poll);

    double GetValue() const override { return m_value; }
    bool IsCaptured() const override { return m_captured; }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    const IConstParamInfo& GetInfo() const override { return m_target->GetInfo(); }
    IConstParamInfo& GetInfo() override { return m_target->GetInfo(); }

    void UpdateValue() override;
    void EnableUpdate(bool enable) override;

    // Replaces the timer even for the same period; the period is passed on unchecked.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_refreshTime; }

protected:
    // The publishing state the writable proxy changes on its caller's thread.
    double m_value;
    bool m_captured = false;
    std::atomic<bool> m_valuePending = false;

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;

private:
    using CListener = Core::TCommand<CConstCaptureParamTimerProxy, void>;

    void OnTargetBeginCapture();
    void OnTargetEndCapture();
    void OnTargetValueChanged();
    void AddTimerCommand(int milliseconds);
    void Tick() { OnTimer(); }

    std::atomic<bool> m_targetCaptured = false;
    IConstCaptureParam* m_target;
    System::ITimerProvider* m_timers;
    CListener m_valueListener{this, &CConstCaptureParamTimerProxy::OnTargetValueChanged};
    Core::ICommand* m_timerCommand = nullptr;
    CListener m_beginListener{this, &CConstCaptureParamTimerProxy::OnTargetBeginCapture};
    CListener m_endListener{this, &CConstCaptureParamTimerProxy::OnTargetEndCapture};
    std::atomic<bool> m_enabled = true;
    int m_refreshTime = 50;
    System::CCriticalSection m_lock;
    bool m_updateEnabled = true;
    std::atomic<bool> m_poll = false;
};

} // namespace Zorvik::DataModel::Objects
