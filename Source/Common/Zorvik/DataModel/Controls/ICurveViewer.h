#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::DataModel::Controls {

// A curve seen through one mapping per axis. The changed event covers the curve and anything
// shown of it; the config-changed and zoom-changed events those of either axis.
class ICurveViewer : public virtual Core::IConstCapture {
public:
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual Objects::IConstCaptureCurve* GetCaptureObject() const = 0;
    // The y position of the curve at an x position; 0 when unconnected.
    virtual double GetCurvePosition(double xPosition, bool clamp) const = 0;
    virtual void ResetPositionsCount() = 0;
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    virtual Core::IEventProvider* GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider* GetZoomChangedEvent() = 0;
};

} // namespace Zorvik::DataModel::Controls
