#pragma once

#include "Zorvik/Containers/ICount.h"
#include "Zorvik/DataModel/IConstCollection.h"

namespace Zorvik::DataModel {

// A collection whose count can be set: SetCount makes it create or remove its items.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount {
public:
    ~ICollection() override = default;
};

} // namespace Zorvik::DataModel
