#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::DataModel {

// A mapping that can be turned upside down within its target's range.
class IReverse {
public:
    virtual void SetReversed(bool reversed) = 0;
    virtual bool IsReversed() const = 0;
    virtual Core::IEventProvider* GetReversedChangedEvent() = 0;
    virtual ~IReverse() = default;
};

} // namespace Zorvik::DataModel
