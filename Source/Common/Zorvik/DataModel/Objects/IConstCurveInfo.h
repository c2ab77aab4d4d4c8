#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::DataModel::Objects {

// The description of a curve: its two axes (y is the value axis) and its default function.
class IConstCurveInfo : public virtual IConstObjectInfo {
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual IConstParamInfo& GetYInfo() = 0;
    virtual const Math::IFunction& GetDefaultValue() const = 0;
};

} // namespace Zorvik::DataModel::Objects
