/*
 * Carries a parameter's changes from the thread that makes them to the thread that runs the timer.
 * The target's listeners only store atomic flags and ring the polling bell; UpdateValue later
 * turns the flags into published state and notifications. Pausing and freezing both leave the
 * pending flag set, so a change reported meanwhile is delivered by the first tick that publishes
 * again.
 */
#include "Zorvik/DataModel/Objects/CConstCaptureParamTimerProxy.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/CaptureKinds.h"

#include "Platform/Win32/Messages.h"

namespace Zorvik::DataModel::Objects {

// The target is read in the initializer list already, so it must not be null.
CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(IConstCaptureParam* target, System::ITimerProvider* timers)
    : m_value(target->GetValue()), m_target(target), m_timers(timers)
{
    m_target->GetBeginCaptureEvent()->AddListener(&m_beginListener);
    m_target->GetEndCaptureEvent()->AddListener(&m_endListener);
    m_target->GetValueChangedEvent()->AddListener(&m_valueListener);
    AddTimerCommand(50);
    // Both flags get the same state, so a gesture already under way does not raise a begin event
    // on the first tick.
    const bool captured = m_target->IsCaptured();
    m_captured = captured;
    m_targetCaptured.store(captured);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    m_target->GetBeginCaptureEvent()->RemoveListener(&m_beginListener);
    m_target->GetEndCaptureEvent()->RemoveListener(&m_endListener);
    m_target->GetValueChangedEvent()->RemoveListener(&m_valueListener);
    m_timers->RemoveTimer(m_timerCommand, true);
}

// The target's thread (the audio thread too) flags what the next tick delivers.
void CConstCaptureParamTimerProxy::OnTargetBeginCapture()
{
    m_targetCaptured.store(true);
    Platform::RingPollingBell();
}

void CConstCaptureParamTimerProxy::OnTargetEndCapture()
{
    m_targetCaptured.store(false);
    Platform::RingPollingBell();
}

void CConstCaptureParamTimerProxy::OnTargetValueChanged()
{
    // Stored before the bell rings, so a tick woken by it finds the flag set.
    m_valuePending.store(true);
    Platform::RingPollingBell();
}

void CConstCaptureParamTimerProxy::SetPollTarget(bool poll)
{
    // The exchange yields the previous mode; an unchanged mode keeps the running timer. The new
    // mode has to be stored before AddTimerCommand, which reads it to choose the kind of timer.
    if (m_poll.exchange(poll) == poll)
        return;
    m_timers->RemoveTimer(m_timerCommand, true);
    AddTimerCommand(m_refreshTime);
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (m_enabled.load())
        UpdateValue();
}

bool CConstCaptureParamTimerProxy::SetPaused(bool paused)
{
    m_enabled.store(!paused);
    return !paused;
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
    const Core::CAutoLock guard(m_lock);
    if (!m_updateEnabled)
        return;
    const bool old = m_captured;
    // A gesture that begins and ends between two ticks leaves this flag as it was, so neither
    // event is published.
    m_captured = m_targetCaptured.load();
    if (old != m_captured && m_captured)
        m_beginCapture.Notify();
    const bool poll = m_poll.load();
    // The exchange stands first so that the pending flag is cleared in poll mode too.
    if (m_valuePending.exchange(false) || poll) {
        const double value = m_target->GetValue();
        // A NaN is a value like any other, so a poll shows a change to or from it.
        const bool changed = !ParamFloatEquals()(m_value, value);
        m_value = value;
        // Without polling, a reported change notifies even if the value is back where it was: 0.5
        // to 0.7 to 0.5 between two ticks still notifies once, while a poll sees no change.
        if (changed || !poll)
            m_valueChanged.Notify();
    }
    if (old != m_captured && !m_captured)
        m_endCapture.Notify();
}

void CConstCaptureParamTimerProxy::EnableUpdate(bool enable)
{
    // Shares the lock with UpdateValue, so a call from another thread waits for an update in
    // progress to finish.
    const Core::CAutoLock guard(m_lock);
    m_updateEnabled = enable;
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds)
{
    m_timers->RemoveTimer(m_timerCommand, true);
    AddTimerCommand(milliseconds);
}

void CConstCaptureParamTimerProxy::AddTimerCommand(int milliseconds)
{
    m_timerCommand = new CListener(this, &CConstCaptureParamTimerProxy::Tick);
    if (m_poll.load())
        m_timers->AddTimer(milliseconds, m_timerCommand);
    else
        m_timers->AddPollingTimer(milliseconds, m_timerCommand);
    m_refreshTime = milliseconds;
}

} // namespace Zorvik::DataModel::Objects
