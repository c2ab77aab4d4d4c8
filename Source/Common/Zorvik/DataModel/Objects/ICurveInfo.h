#pragma once

#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstCurveInfo.h"

namespace Zorvik::DataModel::Objects {

class ICurveInfo : public virtual IConstCurveInfo, public virtual IObjectInfo {
public:
    using IObjectInfo::CopyFrom;

    // Each axis copies the given description and notifies through the record.
    virtual void SetXInfo(const IConstParamInfo& info) = 0;
    virtual void SetYInfo(const IConstParamInfo& info) = 0;
    // Keeps a clone.
    virtual void SetDefaultValue(const Math::IFunction& function) = 0;
    virtual void CopyFrom(const IConstCurveInfo& other) = 0;
};

} // namespace Zorvik::DataModel::Objects
