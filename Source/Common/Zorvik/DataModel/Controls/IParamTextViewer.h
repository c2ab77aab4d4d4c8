#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TIConstCaptureValue.h"

namespace Zorvik::DataModel::Controls {

// A parameter's value as text, kept up to date, with the parameter's gesture state.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>, public virtual Core::IDisconnect {
public:
    virtual Objects::IConstCaptureParam* GetCaptureObject() const = 0;
};

} // namespace Zorvik::DataModel::Controls
