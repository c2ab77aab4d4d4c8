#pragma once

#include "Zorvik/GUI/IEventTargets.h"
#include "Zorvik/GUI/IWindowProc.h"

namespace Zorvik::GUI {

// Hands a native widget's key events to its default processing, as the very native event
// they wrap.
class CNativeKeyboardTarget : public IKeyboardTarget {
public:
    explicit CNativeKeyboardTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

    void OnKeyDown(IKeyEvent& event) override { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }
    void OnKeyUp(IKeyEvent& event) override { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }
    void OnHotKey(IKeyEvent& event) override { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }
    // A native control takes the keys its own procedure asks for; none are taken here.
    bool WantsKey(IKeyEvent&) override { return false; }
    void OnSetFocus(IEvent& event) override { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }
    void OnKillFocus(IEvent& event) override { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }

private:
    IWindowProc& m_windowProc;
};

// The same for mouse events; clicks, entering and dragging are the toolkit's own.
class CNativeMouseTarget : public IMouseTarget {
public:
    explicit CNativeMouseTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

    void OnLeftButtonDown(IMouseEvent& event) override { Pass(event); }
    void OnLeftButtonUp(IMouseEvent& event) override { Pass(event); }
    void OnLeftClick(IMouseEvent&) override {}
    void OnLeftDoubleClick(IMouseEvent& event) override { Pass(event); }
    void OnRightButtonDown(IMouseEvent& event) override { Pass(event); }
    void OnRightButtonUp(IMouseEvent& event) override { Pass(event); }
    void OnRightClick(IMouseEvent&) override {}
    void OnRightDoubleClick(IMouseEvent& event) override { Pass(event); }
    void OnMouseEnter(IMouseEvent&) override {}
    void OnMouseMove(IMouseEvent& event) override { Pass(event); }
    void OnMouseHover(IMouseEvent& event) override { Pass(event); }
    void OnMouseLeave(IMouseEvent& event) override { Pass(event); }
    bool OnMouseDrag(IMouseEvent&) override { return false; }
    void OnMouseWheel(IMouseEvent& event) override { Pass(event); }

private:
    void Pass(IMouseEvent& event) { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }

    IWindowProc& m_windowProc;
};

} // namespace Zorvik::GUI
