#pragma once

#include "Zorvik/DataModel/Controls/IParamTextViewer.h"

namespace Zorvik::DataModel::Controls {

// A parameter's value as text that typed text changes.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*> {
public:
    virtual Objects::ICaptureParam* GetWritableCaptureObject() const = 0;
};

} // namespace Zorvik::DataModel::Controls
