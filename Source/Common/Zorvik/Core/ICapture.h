#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Core {

// The edit gesture of a value: begun and ended, each with its event.
class IConstCapture {
public:
    virtual IEventProvider* GetBeginCaptureEvent() = 0;
    virtual IEventProvider* GetEndCaptureEvent() = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

class ICapture : public virtual IConstCapture {
public:
    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
};

} // namespace Zorvik::Core
