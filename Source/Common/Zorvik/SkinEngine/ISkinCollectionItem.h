#pragma once

#include "Zorvik/Core/IDisconnect.h"

namespace Zorvik::AppEngine {

// One item of a skin collection: the objects built from one replay of the recorded content.
// Disconnect takes the item out of what it was published into; deleting it releases the rest.
class ISkinCollectionItem : public virtual Core::IDisconnect {
public:
    ~ISkinCollectionItem() override = default;
};

} // namespace Zorvik::AppEngine
