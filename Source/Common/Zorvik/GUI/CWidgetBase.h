#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWin32DragDropHelper.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/CWidgetDrawer.h"
#include "Zorvik/GUI/CWidgetRoot.h"
#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"
#include "Zorvik/GUI/TGUIWin32TimerProvider.h"

#include <atomic>
#include <optional>

namespace Zorvik::GUI {

// Binds one native child window to a widget: subclasses the window (bound by its module-unique
// "_CWidgetBase::Ptr_" property), runs each message through a fixed pre-processing, the
// widget's handler and a fixed post-processing that raises the change events, and owns the
// window's timers and thread invoker. Everything runs on the window's thread, except Show,
// Enable and redraw requests: from another thread they reach the window through the invoker.
class CWidgetBase : public CWidgetRoot {
public:
    // The reflected form of a parent's control message n, handled by the control concerned.
    static constexpr Platform::UINT ReflectedMessageBase = 0xBC00;

    CWidgetBase();
    // Lets go of the window (the previous procedure back), then destroys it.
    ~CWidgetBase() override;

    const CWidgetDrawer& GetWidgetDrawer() const { return m_widgetDrawer; }
    CWidgetDrawer& GetWidgetDrawer() { return m_widgetDrawer; }
    // The widget's window draws itself into the context (WM_PRINT, without its children).
    virtual void PrintTo(Platform::HDC dc);
    // The widget drawn where the surface's transformation and clip say, through its device
    // context; nothing on a surface without one.
    virtual void DrawTo(Graphics::IDrawSurface& surface);
    // The content does not fade itself: drawers apply the opacity.
    virtual bool PrepareOpacity() { return false; }
    // Pre-processing, the handler when the pre-processing lets it, post-processing.
    virtual void ProcessEvent(INativeEvent& event);
    // The widget's message handler: here, the default procedure.
    virtual void HandleEvent(INativeEvent& event);
    virtual IWidgetEventsTarget* GetWidgetEventsTarget() { return &m_eventsHandler; }

    // IWindowProc
    void CallDefaultWindowProc(INativeEvent& event) override;

    // Only the window's thread can destroy the window. Asked on another thread (a host deleting
    // the plug-in while its editor is open on its editor thread), the widget lets go of the
    // window at once and its thread destroys it when it next handles its messages.
    void DestroySystemObject() override;

    System::ITimerProvider* GetTimerProvider() override { return &m_timerProvider; }
    System::IThreadInvoker* GetThreadInvoker() override { return &m_threadInvoker; }
    Core::C2DSize GetSize() const override;
    Core::C2DSize GetClientSize() const override;
    void Enable(bool enable) override;
    void Show(bool show) override;
    void SetOpacity(float opacity) override;
    bool AddDragDropSource(IDragDropSource* source) override;
    bool RemoveDragDropSource(IDragDropSource* source) override;
    void AddDragDropTarget(IDragDropTarget* target) override;
    void RemoveDragDropTarget(IDragDropTarget* target) override;
    void Invalidate(const Core::C2DRectangle& rectangle) override;
    using CWidgetRoot::Invalidate;
    void RedrawRect(const Core::C2DRectangle& rectangle, bool all) override;
    bool IsTabStop() const override;
    void SetTabStop(bool tabStop) override;
    void SetAutoUpdate(bool autoUpdate) override { m_autoUpdate = autoUpdate; }

    const CDragDropRegistry& GetDragDropRegistry() const { return m_dragDrop.GetRegistry(); }
    // The system's drag and drop of the widget, which its message handling feeds.
    CWin32DragDropHelper& GetDragDropHelper() { return m_dragDrop; }

protected:
    // Subclasses the window and binds the widget and its invoker to it.
    void Attach(Platform::HWND hwnd);
    // Undoes Attach without destroying the window.
    void Detach();
    static Platform::LRESULT SubclassWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                                Platform::LPARAM lParam);
    bool IsWindowThread();
    // True when the event goes on to the handler; may hand a change event to the
    // post-processing.
    bool PreProcessEvent(INativeEvent& event, Core::CEventProvider*& notification);
    void PostProcessEvent(INativeEvent& event, Core::CEventProvider* notification);

    TGUIWin32TimerProvider<IWidget>& GetWidgetTimerProvider() { return m_timerProvider; }
    CRecursiveWidgetDrawer& GetRecursiveDrawer() { return m_recursiveDrawer; }

private:
    bool Update();
    void Unbind();
    void ApplyShow();
    void ApplyEnable();
    bool Reflect(INativeEvent& event, Platform::HWND control, Platform::UINT message);

    CWin32DragDropHelper m_dragDrop;
    Platform::WNDPROC m_previousProcedure = nullptr;
    TGUIWin32TimerProvider<IWidget> m_timerProvider;
    CWin32WindowThreadInvoker m_threadInvoker;
    CWidgetDrawer m_widgetDrawer;
    CRecursiveWidgetDrawer m_recursiveDrawer;
    Platform::DWORD m_hoverTime = 0xFFFFFFFF;
    // An immediate repaint was posted and has not run yet.
    std::atomic<bool> m_updatePending{false};
    bool m_autoUpdate = false;
    // Set through SetTabStop: applied to each window the widget gets; unset, the window keeps
    // the style it was made with.
    std::optional<bool> m_tabStop;
    Core::TCommand<CWidgetBase> m_updateCommand;
    Platform::HWND m_topLevelWindow = nullptr;
    Platform::HWND m_parentWindow = nullptr;
    CNativeWidgetEventsHandler m_eventsHandler;
};

} // namespace Zorvik::GUI
