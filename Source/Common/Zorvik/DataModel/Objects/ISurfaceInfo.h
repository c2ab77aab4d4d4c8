#pragma once

#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstSurfaceInfo.h"

namespace Zorvik::DataModel::Objects {

class ISurfaceInfo : public virtual IConstSurfaceInfo, public virtual IObjectInfo {
public:
    using IObjectInfo::CopyFrom;

    // Each axis copies the given description and notifies through the record.
    virtual void SetXInfo(const IConstParamInfo& info) = 0;
    virtual void SetYInfo(const IConstParamInfo& info) = 0;
    virtual void SetZInfo(const IConstParamInfo& info) = 0;
    // Keeps a clone.
    virtual void SetDefaultValue(const Math::IBinaryFunction& function) = 0;
    virtual void CopyFrom(const IConstSurfaceInfo& other) = 0;
};

} // namespace Zorvik::DataModel::Objects
