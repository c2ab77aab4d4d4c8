#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/GUI/INativeEvent.h"

namespace Zorvik::GUI {

// A toolkit event over the native event it wraps.
class IEvent {
public:
    virtual INativeEvent& GetNativeEvent() = 0;
    virtual ~IEvent() = default;
};

class IPositionEvent {
public:
    // In the coordinates of whoever receives the event.
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual ~IPositionEvent() = default;
};

class IMouseEvent : public virtual IEvent, public virtual IPositionEvent {};

class IKeyEvent : public virtual IEvent {};

} // namespace Zorvik::GUI
