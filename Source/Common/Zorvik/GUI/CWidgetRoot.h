/*
 * Declares the shared base of widgets that stand for a native child window. It holds the window
 * handle, the requested state and the events, and offers them through the interfaces it
 * implements. Simple state is answered from the members, while position and size are read from the
 * window once there is one. Derived classes create the window, set m_window and raise the events
 * tied to window messages, which is why the data is protected rather than private.
 */
#pragma once

#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/IWindowProc.h"

namespace Zorvik::GUI {

// The state and the window behaviour every object with a native child window shares. State
// set before the window exists is stored and applied when it is created; getters read the live
// window when there is one. The window's creation, message handling, timers, invoker, drag and
// drop and redrawing are the derived classes'.
class CWidgetRoot : public virtual IWidget, public virtual IWindowProc {
public:
    CWidgetRoot();
    // Not copyable: a copy would share the window handle and delete the same cursor a second time.
    CWidgetRoot(const CWidgetRoot&) = delete;
    CWidgetRoot& operator=(const CWidgetRoot&) = delete;
    // Raises the deleted event first.
    ~CWidgetRoot() override;

    virtual Core::IEventProvider* GetDeletedEvent() { return &m_deletedEvent; }

    // IObject
    Platform::HWND GetTopLevelWindow() const override;
    void Show(bool show) override;
    // The state asked for with Show; IsVisible asks the window itself, so the two can differ.
    bool IsShown() const override { return m_shown; }
    bool IsVisible() const override;
    Core::IEventProvider* GetVisibilityChangedEvent() override { return &m_visibilityChangedEvent; }
    bool SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    // Opaque unless a derived class says otherwise. For a transparent child window, CWidget's
    // painting draws the parent and the lower siblings first.
    bool IsTransparent() const override { return false; }
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    Core::IEventProvider* GetFocusChangedEvent() override { return &m_focusChangedEvent; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider* GetOpacityChangedEvent() override { return &m_opacityChangedEvent; }
    Core::TIArgEventProvider<const IEvent&>* GetEventReceivedEvent() override { return &m_eventReceivedEvent; }

    // IWidgetBase
    void SetAutoFocus(bool autoFocus) override { m_autoFocus = autoFocus; }
    // Only stored and reported here; acting on it is up to other code.
    bool IsAutoFocus() const override { return m_autoFocus; }
    bool IsMouseOver() const override { return m_mouseOver; }
    bool HitTest(const Core::C2DPoint& point) override;
    Core::TIArgEventProvider<const Core::C2DPoint&>* GetMouseHoverEvent() override { return &m_mouseHoverEvent; }
    Core::IEventProvider* GetMouseOverChangedEvent() override { return &m_mouseOverChangedEvent; }
    void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_mouseSensitive; }
    // This override would hide the base's other Invalidate overloads, so the using declaration
    // below brings them back; the implementation needs the one that takes a rectangle.
    void Invalidate() override;
    using IWidgetBase::Invalidate;
    void SetCursor(const CCursor* cursor) override;
    // The widget's own clone, or null. It is valid only until the next SetCursor or the widget's
    // end.
    const CCursor* GetCursor() const override { return m_cursor; }
    Core::C2DPoint GetAbsolutePosition() const override;
    Core::IEventProvider* GetAbsolutePositionChangedEvent() override { return &m_absolutePositionChangedEvent; }

    // ISystemObject
    void DestroySystemObject() override;
    Core::IEventProvider* GetCreateEvent() override { return &m_createEvent; }
    Core::IEventProvider* GetDestroyEvent() override { return &m_destroyEvent; }
    // True only while there is a window handle, so it turns false again after DestroySystemObject.
    bool IsCreated() const override { return m_window != nullptr; }
    Core::C2DSize GetClientSize() const override;
    Core::C2DRectangle GetClientRect() const override;
    void SendSystemMessage(INativeEvent& event) override;

    // IWidget
    Platform::HWND GetSystemObject() const override { return m_window; }
    IWidget* GetParent() const override;
    void SetParent(IWidget& parent) override;
    Containers::IIterator<IWidget>* CreateChildrenIterator(bool adopt) override;
    void PlaceAbove(IWidget& sibling) override;
    void SendToBack() override;
    void PlaceBelow(IWidget& sibling) override;
    Core::C2DPoint GetScreenPosition() const override;
    Core::IEventProvider* GetTopLevelWindowChangedEvent() override { return &m_topLevelWindowChangedEvent; }

    // IEnable, I2DSize
    void Enable(bool enable) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChangedEvent; }
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    void SetSize(const Core::C2DSize& size) override;

    // The light widget the widget was created in: positions are relative to its absolute
    // position. Not owned; cleared when the window is destroyed.
    void SetHostLightWidget(IWidgetBase* host) { m_hostLightWidget = host; }
    IWidgetBase* GetHostLightWidget() const { return m_hostLightWidget; }

protected:
    // The host light widget's absolute position, or a default point without a host; it converts
    // between stored and window positions.
    Core::C2DPoint GetHostOffset() const;

    // Null before the window is created and after it is destroyed. The methods use this to choose
    // between the window and the stored state, so it must never keep the handle of a dead window.
    Platform::HWND m_window = nullptr;
    // Owned: SetCursor replaces it and the destructor deletes it.
    CCursor* m_cursor = nullptr;
    Core::CEventProvider m_mouseOverChangedEvent;
    // This class only reports the value; keeping it current falls to the derived classes, which
    // handle the messages.
    bool m_mouseOver = false;
    // The events are members and the getters hand out their addresses, so such a pointer must not
    // be used after the widget is gone.
    Core::CEventProvider m_createEvent;
    Core::CEventProvider m_destroyEvent;
    // Raised at the start of the destructor, while the other members still exist.
    Core::CEventProvider m_deletedEvent;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_focusChangedEvent;
    Core::TArgEventProvider<const Core::C2DPoint&> m_mouseHoverEvent;
    Core::TArgEventProvider<const IEvent&> m_eventReceivedEvent;
    Core::CEventProvider m_opacityChangedEvent;
    Core::CEventProvider m_enableChangedEvent;
    Core::CEventProvider m_visibilityChangedEvent;
    Core::CEventProvider m_absolutePositionChangedEvent;
    Core::CEventProvider m_topLevelWindowChangedEvent;
    // The requested state, changed through Enable. IsEnabled returns it without asking the window.
    bool m_enabled = true;
    // Requested, and refreshed from the window when read.
    mutable Core::C2DSize m_size;
    // True from the start, so a widget counts as shown unless Show(false) is called.
    bool m_shown = true;
    // Relative to the host light widget, not to the parent window. Mutable because the const
    // getter refreshes it from the window.
    mutable Core::C2DPoint m_position;
    // 1 is fully opaque, the value content is also drawn with when it does not take another.
    float m_opacity = 1.0f;
    bool m_mouseSensitive = true;
    bool m_autoFocus = false;
    IWidgetBase* m_hostLightWidget = nullptr;
};

} // namespace Zorvik::GUI
