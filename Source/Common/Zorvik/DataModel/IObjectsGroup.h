#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/DataModel/IConstObjectsGroup.h"

namespace Zorvik::DataModel {

// A group whose members can be added, captured together and removed all at once (Disconnect).
class IObjectsGroup : public virtual IConstObjectsGroup,
                      public virtual Core::ICapture,
                      public virtual Core::IDisconnect {
public:
    using IConstObjectsGroup::GetObjects;

    // Not owned; false when the id is taken (the group is left as it was).
    virtual bool AddObject(const char* id, Runtime::IDynamicObject* object) = 0;
    virtual Runtime::IConstDynamicObjectsDictionary& GetObjects() = 0;
    ~IObjectsGroup() override = default;
};

} // namespace Zorvik::DataModel
