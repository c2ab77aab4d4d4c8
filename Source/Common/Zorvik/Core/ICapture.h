#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Core {

// The edit gesture of a value: begun and ended, each with its event.
class IConstCapture {
public:
    static constexpr char InterfaceGUID[] = "{40047891-EDD1-426A-877A-93CEEF991585}";

    virtual IEventProvider* GetBeginCaptureEvent() = 0;
    virtual IEventProvider* GetEndCaptureEvent() = 0;
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() = default;
};

class ICapture : public virtual IConstCapture {
public:
    static constexpr char InterfaceGUID[] = "{34B7CD13-56B2-453F-95B4-15D0EC4D71FE}";

    virtual void BeginCapture() = 0;
    virtual void EndCapture() = 0;
};

} // namespace Zorvik::Core
