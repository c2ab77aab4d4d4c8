#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureObjectTimeLink.h"

namespace Zorvik::DataModel::Objects {

// Moves a target parameter linearly in time from its own value to the source's.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<IConstCaptureParam, ICaptureParam> {
public:
    CCaptureParamTimeLink(System::ITimerProvider* timers, IConstCaptureParam* source, ICaptureParam* target,
                          const System::IPerformanceCounter* counter = nullptr)
        : TCaptureObjectTimeLink(timers, source, target, counter)
    {
    }

protected:
    bool PrepareAnimation() override;
    bool StepAnimation(double progress) override;

private:
    double m_startValue = 0.0;
    double m_endValue = 0.0;
};

} // namespace Zorvik::DataModel::Objects
