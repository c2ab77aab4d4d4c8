#pragma once

#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/GUI/ISystemObject.h"
#include "Zorvik/GUI/IWidgetBase.h"

namespace Zorvik::Graphics {
class I2DDrawer;
}

namespace Zorvik::GUI {

// A widget with a native window of its own.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject {
public:
    // The interface under which model objects offer a widget.
    static constexpr char InterfaceGUID[] = "{38101C8C-BF9A-4DC9-A467-2ED34D14D7CB}";

    // Null before the window is created.
    virtual Platform::HWND GetSystemObject() const = 0;
    // Repaints a rectangle now.
    virtual void RedrawRect(const Core::C2DRectangle& rectangle, bool erase) = 0;
    virtual IWidget* GetParent() const = 0;
    virtual void SetParent(IWidget& parent) = 0;
    // A new iterator, deleted by the caller; with adopt, windows of no framework object are
    // visited through adapters.
    virtual Containers::IIterator<IWidget>* CreateChildrenIterator(bool adopt) = 0;
    virtual void PlaceAbove(IWidget& sibling) = 0;
    virtual void SendToBack() = 0;
    virtual void PlaceBelow(IWidget& sibling) = 0;
    virtual bool IsTabStop() const = 0;
    virtual void SetTabStop(bool tabStop) = 0;
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    virtual Core::IEventProvider* GetTopLevelWindowChangedEvent() = 0;
    virtual void SetEraseBackground(bool erase) = 0;
    // 0: no off-screen drawing.
    virtual void SetOffscreenMode(int mode) = 0;
    // Every redraw request also schedules a repaint at once.
    virtual void SetAutoUpdate(bool autoUpdate) = 0;
    virtual Graphics::I2DDrawer* GetDrawer() = 0;
};

} // namespace Zorvik::GUI
