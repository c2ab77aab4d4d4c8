#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/GUI/IObject.h"

namespace Zorvik::GUI {

class CCursor;
class IDragDropSource;
class IDragDropTarget;

// Anything that behaves as a widget, with or without a window of its own.
class IWidgetBase : public virtual IObject {
public:
    // The state a light widget is drawn in; skin graphics index their images with it.
    enum EWidgetState {
        kStateDisabled = 0,
        kStateNormal = 1,
        kStateFocused = 2,
        kStateMouseOver = 3,
    };

    // The widget takes the focus when the mouse moves over it.
    virtual void SetAutoFocus(bool autoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;
    virtual bool IsMouseOver() const = 0;
    virtual bool HitTest(const Core::C2DPoint& point) = 0;
    // Raised with the pointer's position when it rests over the widget.
    virtual Core::TIArgEventProvider<const Core::C2DPoint&>* GetMouseHoverEvent() = 0;
    virtual Core::IEventProvider* GetMouseOverChangedEvent() = 0;
    virtual void SetMouseSensitive(bool sensitive) = 0;
    virtual bool IsMouseSensitive() const = 0;
    // Registries: the widget owns none of them. The drag sources' answer whether the registry
    // changed (false for a null source, or one that is not registered).
    virtual bool AddDragDropSource(IDragDropSource* source) = 0;
    virtual bool RemoveDragDropSource(IDragDropSource* source) = 0;
    virtual void AddDragDropTarget(IDragDropTarget* target) = 0;
    virtual void RemoveDragDropTarget(IDragDropTarget* target) = 0;
    virtual void Invalidate(const Core::C2DRectangle& rectangle) = 0;
    virtual void Invalidate() = 0;
    // The widget keeps a clone; null removes the cursor.
    virtual void SetCursor(const CCursor* cursor) = 0;
    virtual const CCursor* GetCursor() const = 0;
    // The position including the offsets of the widgets it is placed in.
    virtual Core::C2DPoint GetAbsolutePosition() const = 0;
    virtual Core::IEventProvider* GetAbsolutePositionChangedEvent() = 0;
};

} // namespace Zorvik::GUI
