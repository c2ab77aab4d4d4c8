#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::DataModel::Controls {

// A parameter shown as a normalised position. Its own capture state is the gesture of the
// control that embeds it; the parameter's gesture is mirrored apart (GetParamCapture).
class IParamViewer : public virtual IParamViewerConfig, public virtual Core::IConstCapture {
public:
    virtual Objects::IConstCaptureParam* GetCaptureObject() const = 0;
    // Always 0 to 1.
    virtual double GetPosition() const = 0;
    virtual Core::IConstCapture& GetParamCapture() = 0;
    virtual Core::IEventProvider* GetPositionChangedEvent() = 0;
};

} // namespace Zorvik::DataModel::Controls
