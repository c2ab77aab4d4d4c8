#pragma once

#include "Zorvik/GUI/IEventTargets.h"
#include "Zorvik/GUI/IWindowProc.h"

namespace Zorvik::GUI {

// Hands a native widget's key events to its default processing, as the very native event
// they wrap.
class CNativeKeyboardTarget : public IKeyboardTarget {
public:
    explicit CNativeKeyboardTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

    void OnKeyDown(const IKeyEvent& event) override { Pass(event); }
    void OnKeyUp(const IKeyEvent& event) override { Pass(event); }
    void OnHotKey(const IHotKeyEvent& event) override { Pass(event); }
    // What the window's own procedure answers to WM_GETDLGCODE for the key.
    bool WantsKey(const IKeyEvent& event) override;
    void OnSetFocus(const IEvent& event) override { Pass(event); }
    void OnKillFocus(const IEvent& event) override { Pass(event); }

private:
    void Pass(const IEvent& event) { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }

    IWindowProc& m_windowProc;
};

// The same for mouse events; clicks, entering and dragging are the toolkit's own.
class CNativeMouseTarget : public IMouseTarget {
public:
    explicit CNativeMouseTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

    void OnLeftButtonDown(const IMouseEvent& event) override { Pass(event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Pass(event); }
    void OnLeftClick(const IMouseEvent&) override {}
    void OnLeftDoubleClick(const IMouseEvent& event) override { Pass(event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Pass(event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Pass(event); }
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override { Pass(event); }
    void OnMouseEnter(const IMouseEvent&) override {}
    void OnMouseMove(const IMouseEvent& event) override { Pass(event); }
    void OnMouseHover(const IMouseEvent& event) override { Pass(event); }
    void OnMouseLeave(const IEvent& event) override { Pass(event); }
    bool OnMouseDrag(const IMouseEvent&) override { return false; }
    void OnMouseWheel(const IMouseWheelEvent& event) override { Pass(event); }

private:
    void Pass(const IEvent& event) { m_windowProc.CallDefaultWindowProc(event.GetNativeEvent()); }

    IWindowProc& m_windowProc;
};

} // namespace Zorvik::GUI
