#pragma once

#include "Zorvik/Runtime/INamedObjectsFactory.h"

namespace Zorvik::Runtime {

// A named-objects factory that can be copied.
class IClonableNamedObjectsFactory : public virtual INamedObjectsFactory {
public:
    // A new copy owned by the caller.
    virtual IClonableNamedObjectsFactory* Clone() const = 0;
};

} // namespace Zorvik::Runtime
