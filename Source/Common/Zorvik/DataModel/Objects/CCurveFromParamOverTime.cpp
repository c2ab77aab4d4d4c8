/*
 * Records a parameter's value at a period of 50 into a history that is read as a curve. UpdateInfo
 * describes the curve's y axis by the parameter and makes the parameter's default the history's
 * fallback.
 */
#include "Zorvik/DataModel/Objects/CCurveFromParamOverTime.h"

namespace Zorvik::DataModel::Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(IConstCaptureParam* source, System::ITimerProvider* timers,
                                                 const System::IPerformanceCounter* counter)
    : TCaptureObjectOverTime(timers, counter)
{
    Start(source, 50);
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    DetachSource();
}

void CCurveFromParamOverTime::Disconnect()
{
    DetachSource();
    m_history.SetDefaultValue(0.0);
}

void CCurveFromParamOverTime::UpdateInfo()
{
    if (m_source == nullptr)
        return;
    m_info.SetYInfo(m_source->GetInfo());
    m_history.SetDefaultValue(m_source->GetInfo().GetDefaultValue());
}

void CCurveFromParamOverTime::AddSample(double time)
{
    // Needs an attached source; m_source is not checked here.
    m_history.AddPoint(time, m_source->GetValue());
}

} // namespace Zorvik::DataModel::Objects
