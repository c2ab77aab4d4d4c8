#pragma once

#include "Zorvik/DataModel/IConstObjectInfo.h"

namespace Zorvik::DataModel::Objects {

// The description of a product: its name and comment come from the object description.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    virtual const char* GetManufacturer() const = 0;
    // The short name, or the name when there is no short name.
    virtual const char* GetShortName() const = 0;
    // Null when not given.
    virtual const char* GetVersion() const = 0;
    virtual const char* GetCopyright() const = 0;
};

} // namespace Zorvik::DataModel::Objects
