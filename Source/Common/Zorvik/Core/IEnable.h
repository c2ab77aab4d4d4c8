/*
 * Splits an enable state into a reading side with its change event and a side that sets it.
 */
#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Core {

class IConstEnable {
public:
    virtual bool IsEnabled() const = 0;
    virtual IEventProvider* GetEnableChangedEvent() = 0;
    virtual ~IConstEnable() = default;
};

class IEnable : public virtual IConstEnable {
public:
    virtual void Enable(bool enable) = 0;
};

} // namespace Zorvik::Core
