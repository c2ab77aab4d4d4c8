#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Objects/IConstCustomPropertyInfo.h"

namespace Zorvik::DataModel::Objects {

// Prepares new custom property values for one property: connected to the property's
// description, then executed on each value made for it (a null value is ignored).
class ICustomPropertyInit : public virtual Core::TIConnect<const IConstCustomPropertyInfo>,
                            public virtual Core::TIArgCommand<IDynamicPropertyValue*> {
};

} // namespace Zorvik::DataModel::Objects
