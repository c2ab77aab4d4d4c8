#pragma once

#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::GUI {

// The mouse target of a light widget: the bookkeeping every light widget shares (mouse over,
// widget state, focus on a press, automatic focus, the widget's events) around its handler.
class CLightWidget::CLightMouseTarget : public IMouseTarget {
public:
    explicit CLightMouseTarget(CLightWidget& widget) : m_widget(widget) {}

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    bool OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    bool IsMouseOver() const { return m_mouseOver; }
    bool IsAutoFocus() const { return m_autoFocus; }
    void SetAutoFocus(bool autoFocus) { m_autoFocus = autoFocus; }

private:
    // A press: the pointer is over the widget, and the press moves the focus before the
    // handler sees it.
    void PrepareButtonDown(const IMouseEvent& event);
    void SetMouseOver(bool mouseOver);
    void Received(const IEvent& event);
    bool IsInActiveHostWindow() const;

    CLightWidget& m_widget;
    bool m_mouseOver = false;
    bool m_autoFocus = false;
};

// The keyboard target of a light widget: its state follows the focus.
class CLightWidget::CLightKeyboardTarget : public IKeyboardTarget {
public:
    explicit CLightKeyboardTarget(CLightWidget& widget) : m_widget(widget) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnHotKey(const IHotKeyEvent& event) override;
    bool WantsKey(const IKeyEvent& event) override;
    void OnSetFocus(const IEvent& event) override;
    void OnKillFocus(const IEvent& event) override;

private:
    void Received(const IEvent& event);

    CLightWidget& m_widget;
};

} // namespace Zorvik::GUI
