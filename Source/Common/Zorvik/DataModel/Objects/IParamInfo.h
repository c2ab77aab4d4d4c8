#pragma once

#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"

namespace Zorvik::DataModel::Objects {

class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo {
public:
    using IObjectInfo::CopyFrom;

    virtual void SetType(int type) = 0;
    virtual void SetUnit(const char* unit) = 0;
    virtual void SetMin(double min) = 0;
    virtual void SetDefaultValue(double value) = 0;
    virtual void SetMax(double max) = 0;
    // owned 1 makes the description destroy the object when it lets it go.
    virtual void SetValueToText(IParamValueToText* valueToText, int owned) = 0;
    virtual void SetPositionMapper(IParamPositionMapper* mapper, int owned) = 0;
    // Everything, formatter and mapper as owned clones, with one notification.
    virtual void CopyFrom(const IConstParamInfo& other) = 0;
};

} // namespace Zorvik::DataModel::Objects
