#pragma once

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::GUI {

// What a widget's or window's message handling reports about its window. The events are views
// of the message being handled; a target may store an answer through their native event.
class IWidgetBaseEventsTarget {
public:
    virtual void OnSize(const ISizeEvent& event) = 0;
    virtual void OnMove(const IPositionEvent& event) = 0;
    virtual void OnEnable(const IEnableEvent& event) = 0;
    virtual void OnEvent(const IEvent& event) = 0;
    virtual ~IWidgetBaseEventsTarget() = default;
};

class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget {
public:
    // False makes the creation fail.
    virtual bool OnCreate(const IWindowCreateEvent& event) = 0;
    virtual void OnDestroy(const IEvent& event) = 0;
    // The widget's top-level window is another one since the message being handled.
    virtual void OnTopLevelWindowChanged(const IEvent& event) = 0;
};

} // namespace Zorvik::GUI
