#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

namespace Zorvik::DataModel::Objects {

// The description of a custom property; it always has a default value.
class IConstCustomPropertyInfo : public virtual IConstObjectInfo {
public:
    virtual const IDynamicPropertyValue& GetDefaultValue() const = 0;
};

} // namespace Zorvik::DataModel::Objects
