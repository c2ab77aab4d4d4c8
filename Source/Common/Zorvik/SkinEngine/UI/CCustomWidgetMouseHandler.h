#pragma once

#include "Zorvik/GUI/CMouseTarget.h"

#include <memory>

namespace Zorvik::AppEngine {

class ICustomWidget;
class ICustomWidgetMouseHandler;

// Offers a custom widget its mouse events first; what it does not handle goes on to the next
// target. A drag the widget handled answers true.
class CCustomWidgetMouseHandler : public GUI::CMouseTarget {
public:
    // The widget is its wrapper's, asked for at every event, and may be null.
    CCustomWidgetMouseHandler(const std::unique_ptr<ICustomWidget>& widget, GUI::IMouseTarget* next)
        : CMouseTarget(next), m_widget(widget)
    {
    }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightClick(const GUI::IMouseEvent& event) override;
    void OnRightDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseMove(const GUI::IMouseEvent& event) override;
    void OnMouseHover(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;
    bool OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
    // Whether the widget's handler took the event through its operation of that name.
    template <class TEvent>
    bool Offer(bool (ICustomWidgetMouseHandler::*operation)(const TEvent&), const TEvent& event) const;

    const std::unique_ptr<ICustomWidget>& m_widget;
};

} // namespace Zorvik::AppEngine
