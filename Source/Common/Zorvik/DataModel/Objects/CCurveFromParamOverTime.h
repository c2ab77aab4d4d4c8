#pragma once

#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/TCaptureObjectOverTime.h"
#include "Zorvik/Math/CSweptValues.h"

namespace Zorvik::DataModel::Objects {

// The last seconds of a parameter as a curve: y is the parameter's value x seconds before the
// newest sample, the parameter's default where there is no sample. Samples every 50 ms over
// 10 s unless set otherwise.
class CCurveFromParamOverTime
    : public TCaptureObjectOverTime<IConstCaptureParam, IConstCurveInfo, CCurveInfo, Math::CSweptValues> {
public:
    CCurveFromParamOverTime(IConstCaptureParam* source, System::ITimerProvider* timers,
                            const System::IPerformanceCounter* counter = nullptr);
    ~CCurveFromParamOverTime() override;

    // Stops sampling; the history's default becomes 0.
    void Disconnect() override;

protected:
    void UpdateInfo() override;
    void AddSample(double time) override;
};

} // namespace Zorvik::DataModel::Objects
