#pragma once

#include "Zorvik/Containers/IConstCount.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::DataModel {

// A model collection: a number of items, each a set of model objects made from one recorded
// content.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect {
public:
    // Notified with the new count before the items change.
    virtual Core::TIArgEventProvider<int>* GetCountChangingEvent() = 0;
    // Notified after the items changed.
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    // Prepares the items' content once the model is built; false when it cannot be used.
    virtual bool PreCompile() = 0;
    ~IConstCollection() override = default;
};

} // namespace Zorvik::DataModel
