#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Core {

class IValueChangedEventProvider {
public:
    static constexpr char InterfaceGUID[] = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";

    // Notified after each change of the value.
    virtual IEventProvider* GetValueChangedEvent() = 0;
    virtual ~IValueChangedEventProvider() = default;
};

} // namespace Zorvik::Core
