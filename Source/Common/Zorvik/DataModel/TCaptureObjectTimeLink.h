#pragma once

#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/TBaseCaptureObjectLink.h"
#include "Zorvik/System/CPreciseCPUWatch.h"
#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::DataModel {

// A link that moves its target to the source's value over a duration instead of at once,
// stepped by a timer (every 50 ms unless set otherwise) and timed by a stopwatch over the given
// counter (the system's when null). The end of a gesture on the source reaches the target
// when the animation has finished. Runs on the thread of the timer provider, which must be the
// thread that changes the source.
template <class S, class T>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<S, T>, public virtual Core::IRefreshTime {
    using Base = TBaseCaptureObjectLink<S, T>;

public:
    TCaptureObjectTimeLink(System::ITimerProvider* timers, S* source, T* target,
                           const System::IPerformanceCounter* counter = nullptr)
        : Base(source, target), m_watch(counter), m_timers(timers), m_tick(this, &TCaptureObjectTimeLink::Tick)
    {
        SetRefreshTime(50);
    }

    ~TCaptureObjectTimeLink() override
    {
        if (m_timers != nullptr)
            m_timers->RemoveTimer(&m_tick, false);
    }

    // Milliseconds; 0 or less passes values on at once and finishes a running animation.
    virtual void SetDuration(int milliseconds)
    {
        const double duration = milliseconds;
        if (duration == m_duration)
            return;
        const double previous = m_duration;
        m_duration = duration;
        if (duration <= 0.0 && previous > 0.0 && !this->IsPaused())
            Tick();
    }

    double GetDuration() const { return m_duration; }
    bool IsAnimating() const { return m_animating; }
    // True while the link itself writes a step into the target.
    bool IsInStep() const { return m_inStep; }

    void SetRefreshTime(int milliseconds) override
    {
        if (milliseconds == m_refreshTime)
            return;
        m_refreshTime = milliseconds;
        if (m_timers == nullptr)
            return;
        m_timers->RemoveTimer(&m_tick, false);
        m_timers->AddTimer(milliseconds, &m_tick);
    }

    int GetRefreshTime() const override { return m_refreshTime; }

protected:
    // Captures start and end of a new animation; false when there is nothing to move.
    virtual bool PrepareAnimation() = 0;
    // Writes the target at progress 0..1; true while the target has not reached the end.
    virtual bool StepAnimation(double progress) = 0;

    void Update() override
    {
        m_watch.Start();
        m_animating = PrepareAnimation();
        if (!m_animating && m_endCapturePending)
            EndPendingCapture();
        if (m_duration <= 0.0)
            Tick();
    }

    void OnBeginCapture() override
    {
        if (this->IsCapturingTarget())
            return;
        Base::OnBeginCapture();
        m_endCapturePending = false;
    }

    void OnEndCapture() override
    {
        if (!this->IsCapturingTarget())
            return;
        if (m_animating) {
            m_endCapturePending = true;
            return;
        }
        Base::OnEndCapture();
    }

private:
    void Tick()
    {
        if (!m_animating)
            return;
        double progress = 1.0;
        if (m_duration > 0.0) {
            const double elapsed = static_cast<double>(m_watch.GetElapsedCounts());
            progress = elapsed * 1000.0 / static_cast<double>(m_watch.GetFrequency()) / m_duration;
        }
        progress = progress < 0.0 ? 0.0 : (progress > 1.0 ? 1.0 : progress);
        const bool last = progress == 1.0;
        if (last)
            m_animating = false;
        m_inStep = true;
        const bool moving = StepAnimation(progress);
        m_inStep = false;
        // The last step ends the animation even when the target cannot reach the end (a value
        // outside its range), so a deferred end of gesture is never lost.
        if (moving && !last)
            return;
        if (last && m_animating)
            return;
        m_animating = false;
        if (m_endCapturePending)
            EndPendingCapture();
    }

    void EndPendingCapture()
    {
        this->EndTargetCapture();
        m_endCapturePending = false;
    }

    System::CPreciseCPUWatch m_watch;
    bool m_animating = false;
    bool m_inStep = false;
    bool m_endCapturePending = false;
    System::ITimerProvider* m_timers;
    double m_duration = 250.0;
    int m_refreshTime = 0;
    Core::TCommand<TCaptureObjectTimeLink, void> m_tick;
};

} // namespace Zorvik::DataModel
