/*
 * Moves another parameter through a time link whose source is this object. SetValue stores and
 * announces a value, and the link carries it to the target. Two listeners bring the target's
 * outside value and info changes back, while the setting flag and the link's step state keep its
 * own writes from returning.
 */
#include "Zorvik/DataModel/Objects/CCaptureParamAnimation.h"

namespace Zorvik::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timers, ICaptureParam* animated,
                                               const System::IPerformanceCounter* counter)
    : m_link(timers, nullptr, nullptr, counter),
      m_followCommand(this, &CCaptureParamAnimation::FollowAnimated),
      m_infoCommand(this, &CCaptureParamAnimation::CopyAnimatedInfo)
{
    // The link stays enabled for good; Enable of this class works through the link's duration
    // instead.
    m_link.Enable(true);
    if (animated != nullptr)
        Connect(animated);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    Disconnect();
}

void CCaptureParamAnimation::Connect(ICaptureParam* animated)
{
    // The previous parameter goes first, while the link still knows it and the listeners can be
    // removed from it.
    Disconnect();
    if (animated == nullptr)
        return;
    m_info.CopyParamFrom(animated->GetInfo());
    m_link.SetTarget(animated);
    // The value is taken over before this object becomes the link's source, so the link starts
    // with both ends equal and has no distance to cover.
    SetValue(animated->GetValue());
    m_link.SetCaptureObject(this);
    animated->GetValueChangedEvent()->Connect(&m_followCommand);
    animated->GetInfo().GetChangedEvent()->Connect(&m_infoCommand);
}

void CCaptureParamAnimation::Disconnect()
{
    // The target has to be read before the link is disconnected, or the listeners would stay on
    // it.
    if (ICaptureParam* animated = m_link.GetTarget()) {
        animated->GetValueChangedEvent()->RemoveListener(&m_followCommand);
        animated->GetInfo().GetChangedEvent()->RemoveListener(&m_infoCommand);
    }
    m_link.Disconnect();
}

void CCaptureParamAnimation::SetValue(double value)
{
    // The flag covers the notification, in which the link may write the target at once;
    // FollowAnimated then ignores that change.
    m_settingValue = true;
    if (value != m_value) {
        m_value = value;
        m_valueChanged.Notify();
    }
    m_settingValue = false;
}

void CCaptureParamAnimation::BeginCapture()
{
    // Captures are not counted: a second begin is ignored, and one end finishes the gesture.
    if (m_captured)
        return;
    m_captured = true;
    m_beginCapture.Notify();
}

void CCaptureParamAnimation::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_endCapture.Notify();
}

void CCaptureParamAnimation::Enable(bool enable)
{
    if (enable == m_animationEnabled)
        return;
    m_animationEnabled = enable;
    // A duration of 0 passes values on at once; m_duration keeps the configured time for the next
    // enabling.
    m_link.SetDuration(enable ? m_duration : 0);
    m_enableChanged.Notify();
}

void CCaptureParamAnimation::SetDuration(int milliseconds)
{
    m_duration = milliseconds;
    if (m_animationEnabled)
        m_link.SetDuration(milliseconds);
}

void CCaptureParamAnimation::FollowAnimated()
{
    // The animation's own steps are not followed: they move towards this value.
    ICaptureParam* animated = m_link.GetTarget();
    if (animated == nullptr || m_settingValue || m_link.IsInStep())
        return;
    SetValue(animated->GetValue());
}

void CCaptureParamAnimation::CopyAnimatedInfo()
{
    if (ICaptureParam* animated = m_link.GetTarget())
        m_info.CopyParamFrom(animated->GetInfo());
}

} // namespace Zorvik::DataModel::Objects
