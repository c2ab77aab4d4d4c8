#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Core {

class IValueChangedEventProvider {
public:
    // Notified after each change of the value.
    virtual IEventProvider* GetValueChangedEvent() = 0;
    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Zorvik::Core
