#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CaptureKinds.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/System/CPreciseCPUWatch.h"
#include "Zorvik/System/ITimerProvider.h"

#include <algorithm>

namespace Zorvik::DataModel::Objects {

// A read-only capture object showing the recent past of a source object S as a function of
// time: every refresh period the timer provider samples the source into the history H (a
// swept series whose size follows duration and period). Time is in seconds since the object
// was made, measured on the given counter (the system's when null); x runs from minus the
// duration to 0. Sampling runs on the timer provider's thread, which is also the readers'.
template <class S, class IInfo, class CInfo, class H>
class TCaptureObjectOverTime : public virtual TIConstCaptureObjectWrapper<typename TCaptureKind<IInfo>::Value, IInfo>,
                               public virtual Core::IRefreshTime {
public:
    using Value = typename TCaptureKind<IInfo>::Value;

    TCaptureObjectOverTime(const TCaptureObjectOverTime&) = delete;
    TCaptureObjectOverTime& operator=(const TCaptureObjectOverTime&) = delete;

    ~TCaptureObjectOverTime() override
    {
        if (m_timers != nullptr && m_tick != nullptr)
            m_timers->RemoveTimer(m_tick, true);
    }

    Value GetValue() const override { return m_history; }
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    // No gestures: a history is never edited.
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return false; }
    const IInfo& GetInfo() const override { return m_info; }
    IInfo& GetInfo() override { return m_info; }
    // The own description, whose name and comment the owner sets.
    CInfo& GetWritableInfo() { return m_info; }

    // Starts sampling the object (not owned); the history is kept.
    void SetSource(S* source)
    {
        this->Disconnect();
        m_source = source;
        if (m_source == nullptr)
            return;
        UpdateInfo();
        m_source->GetInfo().GetChangedEvent()->Connect(&m_infoCommand);
    }

    S* GetSource() const { return m_source; }

    // Restarts the history empty, sized for the duration at the current period, and makes the
    // x axis run from minus the duration to 0 seconds.
    void SetDuration(int milliseconds)
    {
        const double seconds = static_cast<double>(static_cast<float>(milliseconds) * 0.001f);
        m_history.SetDuration(seconds);
        m_history.SetCapacity(CapacityFor(seconds * 1000.0 / m_refreshTime));
        m_info.SetXInfo(CParamInfo(2, -milliseconds * 0.001, 0.0, 0.0, "time", "s"));
        OnDurationChanged();
    }

    // Re-registers the sampling timer for the given period, even an unchanged one, and
    // restarts the history empty. Periods below 1 ms count as 1 ms.
    void SetRefreshTime(int milliseconds) override
    {
        m_refreshTime = std::max(milliseconds, 1);
        if (m_timers != nullptr) {
            if (m_tick != nullptr)
                m_timers->RemoveTimer(m_tick, true);
            m_tick = new Core::TCommand<TCaptureObjectOverTime, void>(this, &TCaptureObjectOverTime::Tick);
            m_timers->AddTimer(milliseconds, m_tick);
        }
        const double durationMs = static_cast<double>(static_cast<long long>(m_history.GetTimeline().GetDuration() * 1000.0));
        m_history.SetCapacity(CapacityFor(durationMs / m_refreshTime));
    }

    int GetRefreshTime() const override { return static_cast<int>(m_refreshTime); }

    // While paused no samples are taken, and time runs on.
    void SetPaused(bool paused) { m_running = !paused; }
    bool IsPaused() const { return !m_running; }

    // The history keeps at most this many samples, whatever duration and period a skin asks
    // for: a longer duration keeps its time axis, and where its oldest samples would be the
    // value is the default.
    static constexpr unsigned kMaxHistorySamples = 1u << 16;

protected:
    TCaptureObjectOverTime(System::ITimerProvider* timers, const System::IPerformanceCounter* counter)
        : m_timers(timers), m_watch(counter), m_infoCommand(this, &TCaptureObjectOverTime::UpdateInfo)
    {
    }

    // The constructor's work that needs the derived object.
    void Start(S* source, int refreshTime)
    {
        if (source != nullptr)
            SetSource(source);
        SetRefreshTime(refreshTime);
        SetDuration(10000);
        m_watch.Start();
    }

    // Stops following the source's description and forgets the source.
    void DetachSource()
    {
        if (m_source != nullptr)
            m_source->GetInfo().GetChangedEvent()->RemoveListener(&m_infoCommand);
        m_source = nullptr;
    }

    // Takes the source's description into the own one and the history's default.
    virtual void UpdateInfo() = 0;
    virtual void OnDurationChanged() {}
    // Adds the source's current value at the time in seconds.
    virtual void AddSample(double time) = 0;

    void NotifyValueChanged() { m_valueChanged.Notify(); }

    S* m_source = nullptr;
    H m_history;
    CInfo m_info;

private:
    static unsigned CapacityFor(double points)
    {
        return points > 0.0 ? static_cast<unsigned>(std::min(points, static_cast<double>(kMaxHistorySamples))) : 0u;
    }

    void Tick()
    {
        if (!m_running || m_source == nullptr)
            return;
        const double elapsed = static_cast<double>(m_watch.GetElapsedCounts());
        const double seconds = elapsed * 1000.0 / static_cast<double>(m_watch.GetFrequency()) * 0.001;
        AddSample(static_cast<double>(static_cast<float>(seconds)));
        m_valueChanged.Notify();
    }

    System::ITimerProvider* m_timers;
    Core::ICommand* m_tick = nullptr;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    double m_refreshTime = 50.0;
    bool m_running = true;
    System::CPreciseCPUWatch m_watch;
    Core::TCommand<TCaptureObjectOverTime, void> m_infoCommand;
};

} // namespace Zorvik::DataModel::Objects
