#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DVector.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/Graphics/I2DSize.h"

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// Anything the toolkit shows on screen. Change events are raised only on real changes.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize {
public:
    // The top-level window holding the object; for a top-level window, its owner.
    virtual Platform::HWND GetTopLevelWindow() const = 0;
    virtual void Show(bool show) = 0;
    // The flag set by Show (true by default).
    virtual bool IsShown() const = 0;
    // Shown itself and all its parents.
    virtual bool IsVisible() const = 0;
    virtual Core::IEventProvider* GetVisibilityChangedEvent() = 0;
    // False when the object already stood there.
    virtual bool SetPosition(const Core::C2DPoint& position) = 0;
    virtual void Move(const Core::C2DVector& offset) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual void BringToFront() = 0;
    virtual bool IsTransparent() const = 0;
    // False takes the focus away only when the object has it.
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider* GetFocusChangedEvent() = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider* GetOpacityChangedEvent() = 0;
    // Raised with every native event the object received, after its own handling.
    virtual Core::TIArgEventProvider<const IEvent&>* GetEventReceivedEvent() = 0;
};

} // namespace Zorvik::GUI
