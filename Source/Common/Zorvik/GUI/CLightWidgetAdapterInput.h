#pragma once

#include "Zorvik/GUI/CLightWidgetTargetCache.h"
#include "Zorvik/GUI/IEventTargets.h"
#include "Zorvik/GUI/IInputManager.h"
#include "Zorvik/GUI/Private/CTranslatedMouseEvent.h"

#include <memory>
#include <utility>

namespace Zorvik::GUI {

class CLightWidget;
class CLightWidgetAdapterDragSource;
class CLightWidgetAdapterDropTarget;
class IDragDropSource;
class IDragDropTarget;
class ILightWidget;
class IWidget;

// The input of a native widget that hosts a tree of light widgets: the tree's focus, capture
// and drag-and-drop registrations (CInputManager), the routing of native mouse events to the
// light widget under the pointer (CMouseTarget) and of keys to the focused one
// (CKeyboardTarget). The light-widget adapters derive from it.
class CLightWidgetAdapterInput {
public:
    class CInputManager;
    class CMouseTarget;
    class CKeyboardTarget;

    // The deepest, top-most light widget at the point (in the widget) that is visible, enabled,
    // mouse sensitive and hit; a point on a child's left or top edge belongs to its parent.
    static ILightWidget* FindMouseTargetAt(ILightWidget& widget, const Core::C2DPoint& point);
    // The same, for a widget already known as a light widget of this toolkit's own kind.
    static ILightWidget* FindMouseTargetAt(CLightWidget& widget, const Core::C2DPoint& point);
    // Whether the widget itself takes the mouse at the point (in the widget): enabled, mouse
    // sensitive and hit.
    static bool TakesMouseAt(ILightWidget& widget, const Core::C2DPoint& point);
    // The same walk, answered by the widgets' own drag sources or drop targets.
    static std::pair<ILightWidget*, IDragDropSource*> FindDragSourceInTree(ILightWidget& root,
                                                                          const Core::C2DPoint& point);
    static std::pair<ILightWidget*, IDragDropTarget*> FindDropTargetInTree(ILightWidget& root,
                                                                          const Core::C2DPoint& point);
    // The event in the widget's coordinates.
    static Private::CTranslatedMouseEvent MakeTranslatedEvent(ILightWidget& widget, const IMouseEvent& event);

protected:
    ~CLightWidgetAdapterInput() = default;
};

class CLightWidgetAdapterInput::CInputManager : public IInputManager {
public:
    CInputManager(IWidget& adapter, ILightWidget& root, CMouseTarget& mouseTarget);
    ~CInputManager() override;
    CInputManager(const CInputManager&) = delete;
    CInputManager& operator=(const CInputManager&) = delete;

    // The previous focus widget loses the focus; the new one gains it at once when the
    // adapter's window already has the focus, else through the window gaining it.
    ILightWidget* SetFocus(ILightWidget* widget) override;
    ILightWidget* GetFocus() const override { return m_focus; }
    ILightWidget* SetCapture(ILightWidget* widget) override;
    ILightWidget* GetCapture() const override { return m_capture; }
    bool HasCapture(const ILightWidget* widget) const override { return widget == m_capture; }
    // The adapter stands for the tree's sources and targets with one drag source and one drop
    // target of its own, which exist while some light widget needs them.
    void EnableDragSource(bool add) override;
    void RegisterDropType(const char* type, bool add) override;
    void ReleaseWidget(ILightWidget* widget) override;

    CLightWidgetAdapterDragSource* GetDragSource() const { return m_dragSource.get(); }
    CLightWidgetAdapterDropTarget* GetDropTarget() const { return m_dropTarget.get(); }

private:
    IWidget& m_adapter;
    ILightWidget& m_root;
    CMouseTarget& m_mouseTarget;
    ILightWidget* m_focus = nullptr;
    ILightWidget* m_capture = nullptr;
    int m_dragSourceCount = 0;
    int m_dropTypeCount = 0;
    std::unique_ptr<CLightWidgetAdapterDragSource> m_dragSource;
    std::unique_ptr<CLightWidgetAdapterDropTarget> m_dropTarget;
};

// Every event goes to the light widget concerned in its own coordinates. A press makes the
// widget under the pointer (or none) the capture until the last button is released; while a
// widget holds it, moves and drags go to it alone, with enter and leave following its own hit
// test. A widget that leaves the tree while it is handling an event is released by the manager
// and gets nothing more of that event.
class CLightWidgetAdapterInput::CMouseTarget : public IMouseTarget {
public:
    CMouseTarget(ILightWidget& root, IInputManager& manager);

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent&) override {}
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    bool OnMouseDrag(const IMouseEvent& event) override;
    // To the focus widget, not the one under the pointer, untranslated.
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    // The light widget last entered; null over no widget.
    ILightWidget* GetMouseOverWidget() const { return m_mouseOver; }
    void ForgetMouseOverWidget() { m_mouseOver = nullptr; }

private:
    ILightWidget* HitWidget(const IMouseEvent& event);
    void OnButtonDown(const IMouseEvent& event, bool left);
    void OnButtonUp(const IMouseEvent& event, bool left);
    void Leave(ILightWidget& widget, const IEvent& event);

    ILightWidget& m_root;
    // The root as a light widget of this toolkit's own kind, or null: looked up once, as every
    // mouse event searches the tree from it.
    CLightWidget* m_lightRoot;
    // Searches from a light root, remembering where the last answer holds while the pointer
    // moves within its widget.
    CLightWidgetTargetCache m_targets;
    IInputManager& m_manager;
    ILightWidget* m_mouseOver = nullptr;
};

// Keys go to the focus widget; without one nothing takes them, and WantsKey answers false so
// that they travel on to the parent window.
class CLightWidgetAdapterInput::CKeyboardTarget : public IKeyboardTarget {
public:
    explicit CKeyboardTarget(IInputManager& manager) : m_manager(manager) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnHotKey(const IHotKeyEvent& event) override;
    bool WantsKey(const IKeyEvent& event) override;
    void OnSetFocus(const IEvent& event) override;
    // The window lost the keyboard focus: the tree loses its focus widget. A drag goes on: the
    // capture ends at the button's release or when the window loses the mouse capture.
    void OnKillFocus(const IEvent& event) override;

private:
    IKeyboardTarget* FocusTarget() const;

    IInputManager& m_manager;
};

} // namespace Zorvik::GUI
