#pragma once

#include "Zorvik/Core/Align.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Layout {

// How a parent places one child: alignment, explicit position, size relative to the parent
// and the child's share of spare space. Every setter that changes a value notifies the
// changed event.
class ILayoutOptions {
public:
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    // An explicit position also puts the position in force.
    virtual void SetHPosition(int position) = 0;
    virtual void SetVPosition(int position) = 0;
    // A fraction of the parent's inner size; negative means not relative.
    virtual void SetRelativeWidth(float fraction) = 0;
    virtual void SetRelativeHeight(float fraction) = 0;
    virtual void SetFlex(float flex) = 0;
    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~ILayoutOptions() = default;
};

} // namespace Zorvik::Layout
