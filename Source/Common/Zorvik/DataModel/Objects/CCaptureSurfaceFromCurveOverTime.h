#pragma once

#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/TCaptureObjectOverTime.h"
#include "Zorvik/Math/CSweptCurvesFunction.h"

namespace Zorvik::DataModel::Objects {

// The last seconds of a curve as a surface: at (x, y) the curve's output at input y as it was
// x seconds before the newest sample, a constant at the curve's default output where there is
// no sample. Samples every 100 ms over 10 s unless set otherwise.
class CCaptureSurfaceFromCurveOverTime
    : public TCaptureObjectOverTime<IConstCaptureCurve, IConstSurfaceInfo, CSurfaceInfo, Math::CSweptCurvesFunction> {
public:
    CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve* source, System::ITimerProvider* timers,
                                     const System::IPerformanceCounter* counter = nullptr);
    ~CCaptureSurfaceFromCurveOverTime() override;

    // Stops sampling; where the history has no curve the surface reads 0.
    void Disconnect() override;

protected:
    void UpdateInfo() override;
    void OnDurationChanged() override { NotifyValueChanged(); }
    void AddSample(double time) override;
};

} // namespace Zorvik::DataModel::Objects
