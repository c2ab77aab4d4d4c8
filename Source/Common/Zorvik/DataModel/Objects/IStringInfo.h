/*
 * Adds the setters to the read-only text description, with the using declaration keeping the
 * inherited CopyFrom reachable beside the overload declared here.
 */
#pragma once

#include "Zorvik/DataModel/IObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstStringInfo.h"

namespace Zorvik::DataModel::Objects {

class IStringInfo : public virtual IConstStringInfo, public virtual IObjectInfo {
public:
    using IObjectInfo::CopyFrom;

    virtual void SetDefaultValue(const char* text) = 0;
    virtual void CopyFrom(const IConstStringInfo& other) = 0;
};

} // namespace Zorvik::DataModel::Objects
