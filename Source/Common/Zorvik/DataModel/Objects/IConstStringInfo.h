#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"

namespace Zorvik::DataModel::Objects {

// The description of a text value.
class IConstStringInfo : public virtual IConstObjectInfo {
public:
    virtual const char* GetDefaultValue() const = 0;
};

} // namespace Zorvik::DataModel::Objects
