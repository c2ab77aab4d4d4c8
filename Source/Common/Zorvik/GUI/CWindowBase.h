#pragma once

#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"
#include "Zorvik/GUI/CWindowRoot.h"
#include "Zorvik/GUI/TGUIWin32TimerProvider.h"

#include <memory>

namespace Zorvik::GUI {

// Binds one top-level window to its object: subclasses the window when it is created (bound by
// the module-unique "_CWindowBase::Ptr_" property), runs each message through a fixed
// pre-processing, the virtual handler and a post-processing that raises the change events,
// keeps the stored state in step with the window, runs modal loops and owns the window's
// timers and thread invoker. The object outlives its native window and can create it again.
class CWindowBase : public CWindowRoot {
public:
    CWindowBase();
    // Ends a modal state, lets go of the window and destroys it.
    ~CWindowBase() override;

    // The message handler proper: here, default processing.
    virtual void HandleEvent(INativeEvent& event);
    // Pre-processing, the handler when the pre-processing lets it, post-processing.
    virtual void ProcessEvent(INativeEvent& event);

    // IObject, IEnable: off the window's thread the window is only reached through the invoker.
    void Show(bool show) override;
    void Enable(bool enable) override;
    // A size never set reads as 0 until the window exists.
    Core::C2DSize GetSize() const override;
    Core::C2DSize GetClientSize() const override;

    // ISystemObject
    System::ITimerProvider* GetTimerProvider() override { return &m_timerProvider; }
    System::IThreadInvoker* GetThreadInvoker() override { return &m_threadInvoker; }

    // IWindow
    IWidget* GetContent() override { return m_content.Get(); }
    void SetContent(IWidget* content, bool owned) override;
    void SetOwner(Platform::HWND owner) override;
    void RunModal(bool disableOwner) override;
    void EndModal() override { m_modalLoopRunning = false; }
    void SetModal(bool modal) override;

    // IWindowProc
    void CallDefaultWindowProc(INativeEvent& event) override;

protected:
    // Subclasses a new window; called by the window classes' procedure at WM_CREATE.
    void Attach(Platform::HWND hwnd);
    void Detach();
    static Platform::LRESULT SubclassWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                                Platform::LPARAM lParam);
    bool IsWindowThread();
    // True when the event goes on to the handler; may hand a change event to the
    // post-processing.
    bool PreProcessEvent(INativeEvent& event, Core::CEventProvider*& notification);
    void PostProcessEvent(INativeEvent& event, Core::CEventProvider* notification);

    // A listener may delete the window object while it is being notified; what follows a
    // notification looks at this first.
    std::shared_ptr<bool> GetAliveFlag() const { return m_alive; }

private:
    void DetachContent();
    void ApplyShow();
    void ApplyEnable();
    // The close event for a close of the user's, then the destroy event; false when a
    // listener deleted the object.
    bool NotifyClosed(const std::shared_ptr<bool>& alive);

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Platform::WNDPROC m_previousProcedure = nullptr;
    TGUIWin32TimerProvider<IWindow> m_timerProvider;
    CWin32WindowThreadInvoker m_threadInvoker;
    bool m_followingContent = false;
    bool m_modalLoopRunning = false;
    bool m_modal = false;
};

} // namespace Zorvik::GUI
