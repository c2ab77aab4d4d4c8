#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Math/IBinaryFunction.h"

namespace Zorvik::DataModel::Objects {

// The description of a surface: its three axes (z is the value axis) and its default function.
class IConstSurfaceInfo : public virtual IConstObjectInfo {
public:
    virtual const IConstParamInfo& GetXInfo() const = 0;
    virtual IConstParamInfo& GetXInfo() = 0;
    virtual const IConstParamInfo& GetYInfo() const = 0;
    virtual IConstParamInfo& GetYInfo() = 0;
    virtual const IConstParamInfo& GetZInfo() const = 0;
    virtual IConstParamInfo& GetZInfo() = 0;
    virtual const Math::IBinaryFunction& GetDefaultValue() const = 0;
};

} // namespace Zorvik::DataModel::Objects
