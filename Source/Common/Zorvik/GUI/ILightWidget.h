#pragma once

#include "Zorvik/Containers/I2WaysIterator.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/GUI/IWidgetBase.h"
#include "Zorvik/Graphics/I2DGraphics.h"

namespace Zorvik::GUI {

class IDragDropSource;
class IDragDropTarget;
class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

// A widget without a window of its own: a node of a tree drawn into, and fed input by, one
// native widget (the tree's adapter). A widget is deleted through this interface.
class ILightWidget : public virtual IWidgetBase {
public:
    // Both are the root's, reached through the parents; null for a tree not in a window.
    virtual IWidget* GetAdapter() const = 0;
    virtual IInputManager* GetDragDropManager() const = 0;
    // Moves the widget under another parent (or none), directly above the sibling or on top.
    virtual void SetParent(ILightWidget* parent, bool owned, ILightWidget* sibling) = 0;
    // Makes the widget the root of a tree hosted by the adapter.
    virtual void SetAdapter(IWidget* adapter, IInputManager* manager) = 0;
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    virtual Core::IEventProvider* GetShownChangedEvent() = 0;
    // Raised first when the widget is deleted, so that observers holding it let go.
    virtual Core::IEventProvider* GetDeletedEvent() = 0;
    // Both raise their event here and in the whole subtree.
    virtual void NotifyShownChanged() = 0;
    virtual void NotifyScreenPositionChanged() = 0;
    virtual ILightWidget* GetParent() const = 0;
    virtual void AddChild(ILightWidget* child, bool owned, ILightWidget* sibling) = 0;
    // Whether this widget owned the child; ownership passes to the caller.
    virtual bool RemoveChild(ILightWidget* child) = 0;
    virtual void RemoveAllChildren() = 0;
    // Bottom to top; the caller deletes the iterator.
    virtual Containers::I2WaysIterator<ILightWidget>* CreateChildrenIterator() = 0;
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
    virtual Graphics::I2DGraphics* GetGraphics() = 0;
    // The widget drawn with its whole subtree.
    virtual const Graphics::I2DGraphics* GetRecursiveGraphics() const = 0;
    virtual Graphics::I2DGraphics* GetRecursiveGraphics() = 0;
    virtual IKeyboardTarget* GetKeyboardTarget() = 0;
    virtual IMouseTarget* GetMouseTarget() = 0;
    // The point is in this widget; its children are not searched.
    virtual IDragDropSource* FindDragDropSourceAt(const Core::C2DPoint& point) = 0;
    virtual IDragDropTarget* FindDragDropTargetAt(const Core::C2DPoint& point) = 0;
    virtual Core::TIConstValue<EWidgetState>& GetState() = 0;
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
    // A compositing operator of the drawing surfaces.
    virtual void SetBlendMode(int mode) = 0;
    virtual int GetBlendMode() const = 0;
};

} // namespace Zorvik::GUI
