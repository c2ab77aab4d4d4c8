#include "Zorvik/DataModel/Objects/CCaptureParamTimerProxy.h"

#include "Zorvik/DataModel/CaptureKinds.h"

namespace Zorvik::DataModel::Objects {

CCaptureParamTimerProxy::CCaptureParamTimerProxy(ICaptureParam* target, System::ITimerProvider* timers)
    : CConstCaptureParamTimerProxy(target, timers), m_writableTarget(target)
{
}

void CCaptureParamTimerProxy::SetValue(double value)
{
    const bool wasPending = m_valuePending.load();
    m_writableTarget->SetValue(value);
    // The target's own report of this write is dropped; the value is read back after that,
    // so a change made by another thread in between is published all the same.
    m_valuePending.store(false);
    const double kept = m_writableTarget->GetValue();
    const bool changed = !ParamFloatEquals()(m_value, kept);
    m_value = kept;
    if (changed || wasPending)
        m_valueChanged.Notify();
}

void CCaptureParamTimerProxy::BeginCapture()
{
    const bool was = m_captured;
    m_captured = true;
    m_writableTarget->BeginCapture();
    if (!was)
        m_beginCapture.Notify();
}

void CCaptureParamTimerProxy::EndCapture()
{
    const bool was = m_captured;
    m_captured = false;
    m_writableTarget->EndCapture();
    if (was)
        m_endCapture.Notify();
}

} // namespace Zorvik::DataModel::Objects
