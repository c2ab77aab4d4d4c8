/*
 * Replaces a native widget in layout tests with plain fields and no system window. A layout sets
 * size, position and the shown flag through the interface, and the test reads the results from the
 * public fields. Only size changes notify listeners; the other events can be subscribed to but
 * stay silent.
 */
#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/GUI/IWidget.h"

// A native widget of a test: it keeps a size, a position and a shown flag, notifies its size
// changes, and has a border of rightBorder pixels right of its client area (a scroll bar).
class CFakeWidget : public virtual Zorvik::GUI::IWidget {
public:
    explicit CFakeWidget(Zorvik::Core::C2DSize size = {}, bool shown = true) : size(size), shown(shown) {}

    // What a layout uses.
    Zorvik::Core::C2DSize GetSize() const override { return size; }
    Zorvik::Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
    // Counts each call, even one that changes nothing, so a test can detect redundant layout
    // passes. The early return keeps an equal size from notifying, which also stops a listener
    // that sets the same size again from looping. The new size is stored before the notification,
    // so listeners read the new value.
    void SetSize(const Zorvik::Core::C2DSize& newSize) override
    {
        ++setSizeCount;
        if (newSize == size)
            return;
        size = newSize;
        sizeChanged.Notify();
    }
    // Changes the flag only: the visibility event is not raised, so code that waits for it will
    // not react.
    void Show(bool show) override { shown = show; }
    bool IsShown() const override { return shown; }
    // The comparison has to come before the assignment, or the result would always be false. It
    // reports whether the position really changed.
    bool SetPosition(const Zorvik::Core::C2DPoint& newPosition) override
    {
        const bool moved = !(newPosition == position);
        position = newPosition;
        return moved;
    }
    Zorvik::Core::C2DPoint GetPosition() const override { return position; }
    // Starts at the origin, not at the widget's position. With a size of 100 by 50 and a
    // rightBorder of 15 the client area is 85 by 50. The width is not clamped, so a border wider
    // than the widget makes it negative.
    Zorvik::Core::C2DRectangle GetClientRect() const override
    {
        return Zorvik::Core::C2DRectangle(0, 0, size.width - rightBorder, size.height);
    }
    // Must subtract the same border as GetClientRect, or a layout would get two different client
    // areas.
    Zorvik::Core::C2DSize GetClientSize() const override { return {size.width - rightBorder, size.height}; }

    // Tests may write these fields directly; that bypasses both the notification and the call
    // count.
    Zorvik::Core::C2DSize size;
    bool shown;
    Zorvik::Core::C2DPoint position;
    // A change here alters the client size without a size notification, so a layout notices it
    // only when it next asks.
    int rightBorder = 0;
    int setSizeCount = 0;
    Zorvik::Core::CEventProvider sizeChanged;

    // The rest answers nothing.
    bool IsEnabled() const override { return true; }
    Zorvik::Core::IEventProvider* GetEnableChangedEvent() override { return &unused; }
    // Has no effect: IsEnabled goes on returning true.
    void Enable(bool) override {}
    Platform::HWND GetTopLevelWindow() const override { return {}; }
    // Follows the widget's own flag alone, as there is no parent that could hide it.
    bool IsVisible() const override { return shown; }
    Zorvik::Core::IEventProvider* GetVisibilityChangedEvent() override { return &unused; }
    void Move(const Zorvik::Core::C2DVector&) override {}
    void BringToFront() override {}
    bool IsTransparent() const override { return false; }
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    Zorvik::Core::IEventProvider* GetFocusChangedEvent() override { return &unused; }
    void SetOpacity(float) override {}
    float GetOpacity() const override { return 1.0f; }
    Zorvik::Core::IEventProvider* GetOpacityChangedEvent() override { return &unused; }
    Zorvik::Core::TIArgEventProvider<const Zorvik::GUI::IEvent&>* GetEventReceivedEvent() override { return &unusedEvents; }
    void SetAutoFocus(bool) override {}
    bool IsAutoFocus() const override { return false; }
    bool IsMouseOver() const override { return false; }
    // No point hits the widget, so it cannot serve tests that look widgets up by mouse position.
    bool HitTest(const Zorvik::Core::C2DPoint&) override { return false; }
    Zorvik::Core::TIArgEventProvider<const Zorvik::Core::C2DPoint&>* GetMouseHoverEvent() override { return &unusedPoints; }
    Zorvik::Core::IEventProvider* GetMouseOverChangedEvent() override { return &unused; }
    void SetMouseSensitive(bool) override {}
    bool IsMouseSensitive() const override { return true; }
    // Reports failure and keeps no pointer, so the caller remains free to destroy the source.
    bool AddDragDropSource(Zorvik::GUI::IDragDropSource*) override { return false; }
    bool RemoveDragDropSource(Zorvik::GUI::IDragDropSource*) override { return false; }
    void AddDragDropTarget(Zorvik::GUI::IDragDropTarget*) override {}
    void RemoveDragDropTarget(Zorvik::GUI::IDragDropTarget*) override {}
    void Invalidate(const Zorvik::Core::C2DRectangle&) override {}
    void Invalidate() override {}
    void SetCursor(const Zorvik::GUI::CCursor*) override {}
    const Zorvik::GUI::CCursor* GetCursor() const override { return nullptr; }
    // With no parent, the absolute and screen positions are simply the stored one.
    Zorvik::Core::C2DPoint GetAbsolutePosition() const override { return position; }
    Zorvik::Core::IEventProvider* GetAbsolutePositionChangedEvent() override { return &unused; }
    void DestroySystemObject() override {}
    Zorvik::Core::IEventProvider* GetCreateEvent() override { return &unused; }
    Zorvik::Core::IEventProvider* GetDestroyEvent() override { return &unused; }
    // Agrees with the empty window handles returned here: the widget acts as one whose system
    // object does not exist yet.
    bool IsCreated() const override { return false; }
    // Null, as is the thread invoker below, so code that needs timers or calls across threads
    // cannot run on this widget.
    Zorvik::System::ITimerProvider* GetTimerProvider() override { return nullptr; }
    Zorvik::System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
    void SendSystemMessage(Zorvik::GUI::INativeEvent&) override {}
    Platform::HWND GetSystemObject() const override { return {}; }
    void RedrawRect(const Zorvik::Core::C2DRectangle&, bool) override {}
    Zorvik::GUI::IWidget* GetParent() const override { return nullptr; }
    void SetParent(Zorvik::GUI::IWidget&) override {}
    // Gives null rather than an empty iterator, so a caller has to check it before walking the
    // children.
    Zorvik::Containers::IIterator<Zorvik::GUI::IWidget>* CreateChildrenIterator(bool) override { return nullptr; }
    void PlaceAbove(Zorvik::GUI::IWidget&) override {}
    void SendToBack() override {}
    void PlaceBelow(Zorvik::GUI::IWidget&) override {}
    bool IsTabStop() const override { return false; }
    void SetTabStop(bool) override {}
    Zorvik::Core::C2DPoint GetScreenPosition() const override { return position; }
    Zorvik::Core::IEventProvider* GetTopLevelWindowChangedEvent() override { return &unused; }
    void SetEraseBackground(bool) override {}
    void SetOffscreenMode(int) override {}
    void SetAutoUpdate(bool) override {}
    Zorvik::Graphics::I2DDrawer* GetDrawer() override { return nullptr; }

private:
    // Backs all the plain events that never fire. Subscribers get a valid address for the life of
    // the widget.
    Zorvik::Core::CEventProvider unused;
    Zorvik::Core::TArgEventProvider<const Zorvik::GUI::IEvent&> unusedEvents;
    Zorvik::Core::TArgEventProvider<const Zorvik::Core::C2DPoint&> unusedPoints;
};
