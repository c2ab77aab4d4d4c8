#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"
#include "Zorvik/DataModel/Objects/CCaptureParamTimeLink.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"

namespace Zorvik::DataModel::Objects {

// A parameter in front of another one (the animated parameter) that moves it smoothly: a value
// written here is reached by the animated parameter over the duration (250 ms by default),
// through a time link ticked by the timer provider. Changes of the animated parameter made
// elsewhere are followed, so this parameter always reads a meaningful value. Gestures are
// passed on; the end of one waits for the animation. One thread, the timer provider's.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<double, IConstParamInfo>,
                               public virtual Core::TIConnect<ICaptureParam>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime {
public:
    // The parameter is not owned and may be null; the counter times the animation (the
    // system's when null).
    CCaptureParamAnimation(System::ITimerProvider* timers, ICaptureParam* animated = nullptr,
                           const System::IPerformanceCounter* counter = nullptr);
    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;
    ~CCaptureParamAnimation() override;

    // Takes the parameter's description and value; nothing moves.
    void Connect(ICaptureParam* animated) override;
    // The value and the description stay.
    void Disconnect() override;

    double GetValue() const override { return m_value; }
    // Starts the animated parameter towards the value.
    void SetValue(double value) override;
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }

    bool IsCaptured() const override { return m_captured; }
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }

    const IConstParamInfo& GetInfo() const override { return m_info; }
    IConstParamInfo& GetInfo() override { return m_info; }
    // The own description, for the object's owner.
    CParamInfo& GetWritableInfo() { return m_info; }

    // Disabled, values pass on at once.
    bool IsEnabled() const override { return m_animationEnabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }
    void Enable(bool enable) override;

    void Pause(bool pause) override { m_link.Pause(pause); }
    void SetRefreshTime(int milliseconds) override { m_link.SetRefreshTime(milliseconds); }
    int GetRefreshTime() const override { return m_link.GetRefreshTime(); }

    void SetDuration(int milliseconds);
    int GetDuration() const { return m_duration; }

private:
    void FollowAnimated();
    void CopyAnimatedInfo();

    CParamInfo m_info;
    double m_value = 0.0;
    bool m_captured = false;
    bool m_animationEnabled = true;
    int m_duration = 250;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    Core::CEventProvider m_enableChanged;
    CCaptureParamTimeLink m_link;
    Core::TCommand<CCaptureParamAnimation, void> m_followCommand;
    Core::TCommand<CCaptureParamAnimation, void> m_infoCommand;
    bool m_settingValue = false;
};

} // namespace Zorvik::DataModel::Objects
