#pragma once

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::GUI {

class IKeyboardTarget {
public:
    virtual void OnKeyDown(IKeyEvent& event) = 0;
    virtual void OnKeyUp(IKeyEvent& event) = 0;
    virtual void OnHotKey(IKeyEvent& event) = 0;
    virtual bool WantsKey(IKeyEvent& event) = 0;
    virtual void OnSetFocus(IEvent& event) = 0;
    virtual void OnKillFocus(IEvent& event) = 0;
    virtual ~IKeyboardTarget() = default;
};

class IMouseTarget {
public:
    virtual void OnLeftButtonDown(IMouseEvent& event) = 0;
    virtual void OnLeftButtonUp(IMouseEvent& event) = 0;
    virtual void OnLeftClick(IMouseEvent& event) = 0;
    virtual void OnLeftDoubleClick(IMouseEvent& event) = 0;
    virtual void OnRightButtonDown(IMouseEvent& event) = 0;
    virtual void OnRightButtonUp(IMouseEvent& event) = 0;
    virtual void OnRightClick(IMouseEvent& event) = 0;
    virtual void OnRightDoubleClick(IMouseEvent& event) = 0;
    virtual void OnMouseEnter(IMouseEvent& event) = 0;
    virtual void OnMouseMove(IMouseEvent& event) = 0;
    virtual void OnMouseHover(IMouseEvent& event) = 0;
    virtual void OnMouseLeave(IMouseEvent& event) = 0;
    virtual bool OnMouseDrag(IMouseEvent& event) = 0;
    virtual void OnMouseWheel(IMouseEvent& event) = 0;
    virtual ~IMouseTarget() = default;
};

} // namespace Zorvik::GUI
