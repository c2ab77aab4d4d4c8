/*
 * Samples a curve repeatedly into a history of swept curves that is read as a surface. Sampling
 * starts in the constructor at a period of 100, UpdateInfo takes over the source's axes and
 * default, and AddSample appends the current curve.
 */
#include "Zorvik/DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include "Zorvik/Math/CConstantFunction.h"

namespace Zorvik::DataModel::Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve* source,
                                                                   System::ITimerProvider* timers,
                                                                   const System::IPerformanceCounter* counter)
    : TCaptureObjectOverTime(timers, counter)
{
    Start(source, 100);
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    DetachSource();
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    DetachSource();
    m_history.SetDefaultValue(Math::CConstantFunction(0.0));
    NotifyValueChanged();
}

void CCaptureSurfaceFromCurveOverTime::UpdateInfo()
{
    if (m_source == nullptr)
        return;
    const IConstCurveInfo& curve = m_source->GetInfo();
    m_history.SetDefaultValue(Math::CConstantFunction(curve.GetYInfo().GetDefaultValue()));
    // Time takes the surface's x axis, so the curve's axes move up by one: its x becomes y and its
    // y becomes z.
    m_info.SetYInfo(curve.GetXInfo());
    m_info.SetZInfo(curve.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::AddSample(double time)
{
    // Needs an attached source; m_source is not checked here.
    m_history.AddPoint(time, m_source->GetValue());
}

} // namespace Zorvik::DataModel::Objects
