#pragma once

#include "Zorvik/Core/IEnable.h"
#include "Zorvik/DataModel/Controls/IParamViewer.h"

namespace Zorvik::DataModel::Controls {

// A parameter edited through positions. Its capture state is the edit gesture, carried to
// the parameter; a disabled control writes nothing.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable {
public:
    virtual void SetPosition(double position) = 0;
    virtual void ResetToDefault() = 0;
    virtual Core::ICapture& GetParamCaptureControl() = 0;
    // Fine mode multiplies a discrete positions count by the fine mode factor.
    virtual void EnableFineMode(bool enable) = 0;
    virtual bool IsFineModeEnabled() const = 0;
    virtual void SetFineModeFactor(std::int32_t factor) = 0;
    virtual std::int32_t GetFineModeFactor() const = 0;
    virtual Objects::ICaptureParam* GetWritableCaptureObject() const = 0;
    // How many steps a large keyboard step makes.
    virtual double GetLargeStepFactor() const = 0;
};

} // namespace Zorvik::DataModel::Controls
