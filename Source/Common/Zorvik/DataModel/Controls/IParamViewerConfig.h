#pragma once

#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/DataModel/IReverse.h"

#include <cstdint>

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::DataModel::Objects {
class IConstParamInfo;
}

namespace Zorvik::DataModel::Controls {

// How one axis maps the values of a parameter onto normalised positions (0 to 1) and back:
// response curve, logarithmic scale, quantisation into positions, reversal and a zoomed window.
class IParamViewerConfig : public virtual IReverse {
public:
    virtual const Objects::IConstParamInfo* GetParamInfo() const = 0;
    // The pair is shared: neither function is owned. Always notifies.
    virtual void SetResponseCurveFunctions(const Math::IFunction* first, const Math::IFunction* second) = 0;
    virtual void SetResponseCurve(int curve) = 0;
    virtual void SetLogScale(bool logScale) = 0;
    virtual void SetUseParameterCurve(bool use) = 0;
    // At least 1; a value that is not a finite number changes nothing.
    virtual void SetZoom(double zoom) = 0;
    virtual double GetZoom() const = 0;
    // Where the zoomed window sits within the free range, 0 to 1.
    virtual void SetOffset(double offset) = 0;
    virtual double GetOffset() const = 0;
    virtual void EnablePositionsZoom(bool enable) = 0;
    virtual bool IsPositionsZoomEnabled() const = 0;
    virtual void SetPositionsZoomBaseFactor(std::int32_t factor) = 0;
    // -1: no maximum.
    virtual void SetMaxPositionsZoom(std::int32_t maximum) = 0;
    // -1: continuous; 0 is stored as 1; other types than real are limited to their natural count.
    virtual void SetPositionsCount(std::int32_t count) = 0;
    virtual std::int32_t GetPositionsCount() const = 0;
    // The count refined by the positions zoom.
    virtual std::int32_t GetZoomedPositionsCount() const = 0;
    // The positions within the zoomed window.
    virtual double GetVisiblePositionsCount() const = 0;
    virtual void ResetPositionsCount() = 0;
    virtual double GetDefaultPosition(bool clamp) const = 0;
    virtual double GetMinPosition(bool clamp) const = 0;
    virtual double GetMaxPosition(bool clamp) const = 0;
    virtual double ValueToPosition(double value, bool clamp) const = 0;
    virtual double PositionToValue(double position) const = 0;
    // After any change of a setting or of the description.
    virtual Core::IEventProvider* GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider* GetZoomChangedEvent() = 0;
    virtual Core::IEventProvider* GetOffsetChangedEvent() = 0;
    // After a new description was set.
    virtual Core::IEventProvider* GetParamInfoChangedEvent() = 0;
};

} // namespace Zorvik::DataModel::Controls
