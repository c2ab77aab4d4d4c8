#pragma once

#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Graphics {

// The size of something drawn.
class IConst2DSize {
public:
    virtual Core::C2DSize GetSize() const = 0;
    // Notified after each size change.
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual ~IConst2DSize() = default;
};

} // namespace Zorvik::Graphics
