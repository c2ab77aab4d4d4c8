/*
 * Declares the common base that turns the IWindow and IWindowProc interfaces into one native
 * handle, a set of stored values and one event provider per kind of change. The handle decides
 * which source counts: while m_window is null the stored values answer for position and title,
 * afterwards the native window does. Simple accessors are inline, and the rest is in the source
 * file. The members are protected because derived classes set the handle, raise events and act on
 * the close flags.
 */
#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/CDefaultButtonManager.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/IWindow.h"
#include "Zorvik/GUI/IWindowProc.h"

namespace Zorvik::GUI {

// The state and the window behaviour every top-level window shares. State set before the
// window exists is stored; getters read the live window when there is one. Creation, message
// handling, content, ownership and modal loops are the derived classes'.
class CWindowRoot : public virtual IWindow, public virtual IWindowProc {
public:
    CWindowRoot();
    // Not copyable: m_fitToContentCommand holds this object's address, and a second object would
    // share the native handle.
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;
    ~CWindowRoot() override;

    // Only records the wish; nothing in this class acts on it when a close arrives.
    virtual void SetHideOnClose(bool hide) { m_hideOnClose = hide; }
    virtual Core::IEventProvider* GetDeletedEvent() { return &m_deletedEvent; }

    // IObject
    Platform::HWND GetTopLevelWindow() const override;
    void Show(bool show) override;
    // The stored flag, which can be true before any window exists; IsVisible asks the native
    // window instead.
    bool IsShown() const override { return m_shown; }
    bool IsVisible() const override;
    Core::IEventProvider* GetVisibilityChangedEvent() override { return &m_visibilityChangedEvent; }
    bool SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider* GetFocusChangedEvent() override { return &m_focusChangedEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider* GetOpacityChangedEvent() override { return &m_opacityChangedEvent; }
    Core::TIArgEventProvider<const IEvent&>* GetEventReceivedEvent() override { return &m_eventReceivedEvent; }

    // ISystemObject
    void DestroySystemObject() override;
    Core::IEventProvider* GetCreateEvent() override { return &m_createEvent; }
    Core::IEventProvider* GetDestroyEvent() override { return &m_destroyEvent; }
    // Creation is judged by the handle alone, so m_window must go back to null when the native
    // window is gone.
    bool IsCreated() const override { return m_window != nullptr; }
    Core::C2DSize GetClientSize() const override;
    Core::C2DRectangle GetClientRect() const override;
    void SendSystemMessage(INativeEvent& event) override;

    // IWindow
    Platform::HWND GetSystemObject() const override { return m_window; }
    void MakeTopMost() override;
    Core::IEventProvider* GetCloseEvent() override { return &m_closeEvent; }
    Core::IEventProvider* GetMoveEvent() override { return &m_moveEvent; }
    void SetTitle(const char* title) override;
    const char* GetTitle() override;
    CDefaultButtonManager* GetDefaultButtonManager() override { return &m_defaultButtonManager; }
    void SetCloseOnEscape(bool close) override { m_closeOnEscape = close; }

    // IEnable, I2DSize
    void Enable(bool enable) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChangedEvent; }
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    void SetSize(const Core::C2DSize& size) override;

protected:
    // Gives the window the content's size as its client size.
    bool FitToContent();

    // Null means no native window; the getters and setters branch on it.
    Platform::HWND m_window = nullptr;
    Core::CEventProvider m_createEvent;
    Core::CEventProvider m_destroyEvent;
    // Raised by the destructor, when the derived parts of the object are already destroyed, so
    // listeners must not use those.
    Core::CEventProvider m_deletedEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::CEventProvider m_enableChangedEvent;
    Core::CEventProvider m_visibilityChangedEvent;
    Core::CEventProvider m_closeEvent;
    Core::CEventProvider m_moveEvent;
    Core::TArgEventProvider<const IEvent&> m_eventReceivedEvent;
    Core::CCharString m_title;
    bool m_enabled = true;
    // Mutable because GetSize, a const method, refreshes it from the live window.
    mutable Core::C2DSize m_size;
    // A new window object counts as shown until Show(false) is called, even before creation.
    bool m_shown = true;
    // Mutable for the same reason: GetPosition refreshes it. Without a window, SetPosition and
    // Move change it directly.
    mutable Core::C2DPoint m_position;
    // Starts at 1.0, as GetOpacity reports before the first SetOpacity.
    float m_opacity = 1.0f;
    // Declared after the events, so the content is released while they still exist.
    Core::TOwnership<IWidget> m_content;
    // Bound to this object in the constructor; running it calls FitToContent, which does nothing
    // and answers false when there is no content.
    Core::TCommand<CWindowRoot> m_fitToContentCommand;
    bool m_closeOnEscape = false;
    bool m_closedByUser = false;
    bool m_hideOnClose = false;
    // Outlives the native window, so a default chosen before creation is applied at creation.
    CDefaultButtonManager m_defaultButtonManager;
};

} // namespace Zorvik::GUI
