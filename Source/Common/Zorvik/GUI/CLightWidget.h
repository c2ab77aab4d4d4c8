#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/GUI/CDragDropRegistry.h"
#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/GUI/ILightWidget.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zorvik::Graphics {
class CDIBBitmap;
}

namespace Zorvik::GUI {

// The base of every windowless widget. It keeps the tree (owned and borrowed children, bottom
// to top), the place in the parent, the visible state and its events, the drag sources and drop
// targets registered on the widget, and the way an invalidated rectangle travels up to the
// adapter. A derived class supplies the graphics that draw the widget and give its size: it
// calls ConnectGraphics once they exist and DisconnectGraphics before they go.
//
// A widget that leaves a tree (RemoveChild, SetParent, RemoveAllChildren, SetAdapter) is
// forgotten by the tree's input manager together with its whole subtree, so none of them gets
// another event from that tree, and the drag-and-drop registrations of the whole subtree move
// with it to the manager of its new tree.
class CLightWidget : public virtual ILightWidget {
public:
    class CLightMouseTarget;
    class CLightKeyboardTarget;
    class CRecursiveGraphics;

    CLightWidget();
    ~CLightWidget() override;
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;

    // IConstEnable, IEnable
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }
    void Enable(bool enable) override;

    // IConst2DSize, I2DSize: the graphics' size.
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
    void SetSize(const Core::C2DSize& size) override;

    // IObject
    Platform::HWND GetTopLevelWindow() const override;
    void Show(bool show) override;
    // Final, as GetPosition: the walks over many children read both without a virtual call.
    bool IsShown() const final { return m_shown; }
    bool IsVisible() const override;
    Core::IEventProvider* GetVisibilityChangedEvent() override { return &m_visibilityChanged; }
    bool SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const final { return m_position; }
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider* GetFocusChangedEvent() override { return &m_focusChanged; }
    // Stored unclamped.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return static_cast<float>(m_opacity); }
    Core::IEventProvider* GetOpacityChangedEvent() override { return &m_opacityChanged; }
    Core::TIArgEventProvider<const IEvent&>* GetEventReceivedEvent() override { return &m_eventReceived; }
    // The mouse events that the widgets inside this one received, each after the receiving
    // widget's own listeners: the pointer over a child is over its parent too, though only the
    // child takes the event.
    Core::TIArgEventProvider<const IEvent&>* GetInnerMouseEventReceivedEvent() { return &m_innerMouseEventReceived; }

    // IWidgetBase
    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override;
    bool IsMouseOver() const override;
    // Within the graphics' area and accepted by them; children are not asked.
    bool HitTest(const Core::C2DPoint& point) override;
    Core::TIArgEventProvider<const Core::C2DPoint&>* GetMouseHoverEvent() override { return &m_mouseHover; }
    Core::IEventProvider* GetMouseOverChangedEvent() override { return &m_mouseOverChanged; }
    void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_mouseSensitive; }
    bool AddDragDropSource(IDragDropSource* source) override;
    bool RemoveDragDropSource(IDragDropSource* source) override;
    void AddDragDropTarget(IDragDropTarget* target) override;
    void RemoveDragDropTarget(IDragDropTarget* target) override;
    void Invalidate(const Core::C2DRectangle& rectangle) override { InvalidateArea(rectangle, true); }
    void Invalidate() override;
    void SetCursor(const CCursor* cursor) override;
    const CCursor* GetCursor() const override { return m_cursor.get(); }
    // The position in the adapter's client area.
    Core::C2DPoint GetAbsolutePosition() const override;
    Core::IEventProvider* GetAbsolutePositionChangedEvent() override { return &m_absolutePositionChanged; }

    // ILightWidget
    IWidget* GetAdapter() const override;
    IInputManager* GetDragDropManager() const override;
    void SetParent(ILightWidget* parent, bool owned, ILightWidget* sibling) override;
    void SetAdapter(IWidget* adapter, IInputManager* manager) override;
    Core::C2DPoint GetScreenPosition() const override;
    Core::IEventProvider* GetShownChangedEvent() override { return &m_shownChanged; }
    Core::IEventProvider* GetDeletedEvent() override { return &m_deleted; }
    void NotifyShownChanged() override;
    void NotifyScreenPositionChanged() override;
    ILightWidget* GetParent() const override { return m_parent; }
    void AddChild(ILightWidget* child, bool owned, ILightWidget* sibling) override;
    bool RemoveChild(ILightWidget* child) override;
    void RemoveAllChildren() override;
    Containers::I2WaysIterator<ILightWidget>* CreateChildrenIterator() override;
    const Graphics::I2DGraphics* GetGraphics() const override;
    Graphics::I2DGraphics* GetGraphics() override = 0;
    const Graphics::I2DGraphics* GetRecursiveGraphics() const override;
    Graphics::I2DGraphics* GetRecursiveGraphics() override;
    IKeyboardTarget* GetKeyboardTarget() override;
    IMouseTarget* GetMouseTarget() override;
    IDragDropSource* FindDragDropSourceAt(const Core::C2DPoint& point) override;
    IDragDropTarget* FindDragDropTargetAt(const Core::C2DPoint& point) override;
    Core::TIConstValue<EWidgetState>& GetState() override { return m_state; }
    void SetBuffered(bool buffered) override;
    bool IsBuffered() const override;
    void SetBlendMode(int mode) override;
    int GetBlendMode() const override { return m_blendMode; }

    // Raised with every content invalidation; the rectangle one first.
    virtual Core::IEventProvider* GetInvalidateEvent() { return &m_invalidate; }
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>* GetInvalidateRectEvent() { return &m_invalidateRect; }
    // The targets that really react to input; the base's ignore everything.
    virtual IKeyboardTarget* GetKeyboardHandler() { return &m_defaultKeyboardHandler; }
    virtual IMouseTarget* GetMouseHandler() { return &m_defaultMouseHandler; }

    // The rectangle is in this widget. Without notify the widget's own listeners (and its
    // buffer) are not told: for changes of place, visibility and opacity.
    void InvalidateArea(const Core::C2DRectangle& rectangle, bool notify);
    void InvalidateWholeArea();
    void UpdateState();

    // The children, bottom to top, for walks that run with every mouse event; a child of this
    // toolkit's own kind is also answered as such (null otherwise).
    std::size_t GetChildCount() const { return m_children.size(); }
    ILightWidget* GetChildAt(std::size_t index) const { return m_children[index]->Get(); }
    CLightWidget* GetLightChildAt(std::size_t index) const { return m_children[index]->light; }
    // Whether the widget is shown and the point, in its parent, lies strictly inside it (not
    // on its left or top edge).
    bool IsShownStrictlyAround(const Core::C2DPoint& point) const
    {
        return m_shown && point.x > m_position.x && point.y > m_position.y &&
               point.x < m_position.x + m_lastSize.width && point.y < m_position.y + m_lastSize.height;
    }
    // The graphics' size as they last announced it: the size those walks compare points with.
    Core::C2DSize GetLastKnownSize() const { return m_lastSize; }
    // Changes with every change of any light widget's place, known size, shown state, parent or
    // children (their order included) and with a widget's end: what a walk found in a tree of
    // light widgets stays true while this stays the same.
    static std::uint64_t GetLayoutGeneration() { return s_layoutGeneration.load(std::memory_order_relaxed); }

protected:
    void ConnectGraphics();
    void DisconnectGraphics();
    void OnGraphicsSizeChanged();
    Core::IEventProvider* GetPositionChangedEvent() { return &m_positionChanged; }

private:
    // A child and whether this widget owns it; a child of this toolkit's own kind is also kept
    // as such, so drawing and reparenting reach it without asking its type every time.
    struct CChildRecord : Core::TOwnership<ILightWidget> {
        CChildRecord(ILightWidget* child, int owned);
        CLightWidget* light;
    };
    using CChildren = std::vector<std::unique_ptr<CChildRecord>>;

    CChildren::iterator FindChild(const ILightWidget* child);
    Core::C2DRectangle GetRectangleInParent() const;
    // Takes from the rectangle, in the parent, what the shown siblings above this widget hide.
    void SubtractSiblingsAbove(Core::C2DRectangle& inParent, const Core::C2DRectangle& parentArea);
    void OnGraphicsInvalidateRect(const Core::C2DRectangle& rectangle);
    // A widget deleted while still in a tree leaves it, without the invalidation that would
    // need its graphics, already gone with the derived class.
    void LeaveTreeOnDestruction();
    // Moves the registrations of this subtree to the manager of the tree it is now in.
    void MoveRegistrationsToCurrentManager();
    void CountRegistrations(IInputManager& manager, bool add) const;
    // Takes the children out of the list, detached from this widget; owned ones are deleted.
    void DropAllChildren(bool invalidate);
    static void CountLayoutChange() { s_layoutGeneration.fetch_add(1, std::memory_order_relaxed); }
    // Tells the enclosing widgets, innermost first, of a mouse event this one received.
    void NotifyAncestorsOfMouseEvent(const IEvent& event);

    // Shared by every tree: trees live on their windows' threads, and a change in one only
    // costs the others a full walk.
    static inline std::atomic<std::uint64_t> s_layoutGeneration{0};

    CChildren m_children;
    bool m_shown = true;
    bool m_enabled = true;
    bool m_mouseSensitive = true;
    Core::C2DPoint m_position;
    double m_opacity = 1.0;
    int m_blendMode;
    Core::TValue<EWidgetState> m_state{kStateNormal};
    std::unique_ptr<CCursor> m_cursor;
    ILightWidget* m_parent = nullptr;
    IWidget* m_adapter = nullptr;
    IInputManager* m_manager = nullptr;
    // The manager that counts this widget's registrations now; it follows the tree the widget
    // is in, whatever order the reparenting calls come in.
    IInputManager* m_registeredWith = nullptr;

    Core::CEventProvider m_deleted;
    Core::CEventProvider m_visibilityChanged;
    Core::CEventProvider m_enableChanged;
    Core::CEventProvider m_positionChanged;
    Core::CEventProvider m_invalidate;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateRect;
    Core::CEventProvider m_sizeChanged;
    Core::CEventProvider m_mouseOverChanged;
    Core::CEventProvider m_focusChanged;
    Core::CEventProvider m_opacityChanged;
    Core::CEventProvider m_absolutePositionChanged;
    Core::CEventProvider m_shownChanged;
    Core::TArgEventProvider<const Core::C2DPoint&> m_mouseHover;
    Core::TArgEventProvider<const IEvent&> m_eventReceived;
    Core::TArgEventProvider<const IEvent&> m_innerMouseEventReceived;

    CKeyboardTarget m_defaultKeyboardHandler;
    CMouseTarget m_defaultMouseHandler;
    std::unique_ptr<CLightMouseTarget> m_mouseTarget;
    std::unique_ptr<CLightKeyboardTarget> m_keyboardTarget;
    std::unique_ptr<CRecursiveGraphics> m_recursiveGraphics;

    Core::TArgCommand<CLightWidget, const Core::C2DRectangle&, void> m_graphicsInvalidateCommand{
        this, &CLightWidget::OnGraphicsInvalidateRect};
    Core::TCommand<CLightWidget, void> m_graphicsSizeCommand{this, &CLightWidget::OnGraphicsSizeChanged};
    Core::C2DSize m_lastSize;

    CDragDropRegistry m_registry;
    // Expires with the widget: a handler may delete its own widget (an action that unloads the
    // skin), and the input targets look at it before they touch the widget again.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Zorvik::GUI
