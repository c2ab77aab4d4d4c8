#pragma once

#include "Zorvik/DataModel/IConstCollection.h"

namespace Zorvik::AppEngine {

// A collection of a skin whose content the model build checks once by building an item
// (PreCompile), before any real item exists; the build then drops that item again unless it
// runs in report mode.
class IPreCompiledCollection : public virtual DataModel::IConstCollection {
public:
    virtual void DisconnectPreCompiledItem() = 0;
    virtual void RemovePreCompiledItem() = 0;
};

} // namespace Zorvik::AppEngine
