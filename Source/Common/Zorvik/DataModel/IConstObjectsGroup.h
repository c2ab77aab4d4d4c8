#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/IValueChangedEventProvider.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/Runtime/IConstDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::DataModel {

// Model objects gathered under one id: one value-changed event for all of them and one capture
// span over all of them.
class IConstObjectsGroup : public virtual Core::IValueChangedEventProvider, public virtual Core::IConstCapture {
public:
    virtual const IConstObjectInfo& GetInfo() const = 0;
    virtual IConstObjectInfo& GetInfo() = 0;
    // The members by id; the group does not own them.
    virtual const Runtime::IConstDynamicObjectsDictionary& GetObjects() const = 0;
    ~IConstObjectsGroup() override = default;
};

} // namespace Zorvik::DataModel
