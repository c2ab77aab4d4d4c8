#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::DataModel::Controls {

// A surface seen through one mapping per axis (z is the value axis).
class ISurfaceViewer : public virtual Core::IConstCapture {
public:
    virtual const IParamViewerConfig& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual const IParamViewerConfig& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual const IParamViewerConfig& GetZConfig() const = 0;
    virtual IParamViewerConfig& GetZConfig() = 0;
    // The z position of the surface at an x and a y position; 0 when unconnected.
    virtual double GetSurfacePosition(double xPosition, double yPosition, bool clamp) const = 0;
    virtual void ResetPositionsCount() = 0;
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    virtual Core::IEventProvider* GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider* GetZoomChangedEvent() = 0;
    virtual Objects::IConstCaptureSurface* GetCaptureObject() const = 0;
};

} // namespace Zorvik::DataModel::Controls
