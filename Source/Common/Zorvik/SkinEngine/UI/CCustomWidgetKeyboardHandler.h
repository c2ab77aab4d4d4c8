#pragma once

#include "Zorvik/GUI/CKeyboardTarget.h"

#include <memory>

namespace Zorvik::AppEngine {

class ICustomWidget;
class ICustomWidgetKeyboardHandler;

// Offers a custom widget its keys first; what it does not handle goes on to the next target.
// Focus changes reach both; hot keys only the next target. Whether a key is wanted is the
// widget's answer alone when it has a keyboard handler.
class CCustomWidgetKeyboardHandler : public GUI::CKeyboardTarget {
public:
    // The widget is its wrapper's, asked for at every event, and may be null.
    CCustomWidgetKeyboardHandler(const std::unique_ptr<ICustomWidget>& widget, GUI::IKeyboardTarget* next)
        : CKeyboardTarget(next), m_widget(widget)
    {
    }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnSetFocus(const GUI::IEvent& event) override;
    void OnKillFocus(const GUI::IEvent& event) override;

private:
    ICustomWidgetKeyboardHandler* GetCustomHandler() const;

    const std::unique_ptr<ICustomWidget>& m_widget;
};

} // namespace Zorvik::AppEngine
