#pragma once

#include "Zorvik/DataModel/Objects/CConstCaptureParamTimerProxy.h"

namespace Zorvik::DataModel::Objects {

// The parameter timer proxy of a writable parameter: values and gestures written through the
// proxy reach the target at once, and the proxy's listeners hear of them at once, on the
// caller's thread (the user interface's).
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCaptureParam, ICaptureParam>,
                                public CConstCaptureParamTimerProxy {
public:
    CCaptureParamTimerProxy(ICaptureParam* target, System::ITimerProvider* timers);

    // Publishes what the target kept (clamped into its range, for instance); notifies when
    // that differs from the published value or when a change of the target was pending.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;

private:
    ICaptureParam* m_writableTarget;
};

} // namespace Zorvik::DataModel::Objects
