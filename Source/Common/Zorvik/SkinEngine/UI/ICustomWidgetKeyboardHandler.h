#pragma once

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::AppEngine {

// The keys of a custom widget that has the focus; the skin's own handling follows what the
// widget leaves.
class ICustomWidgetKeyboardHandler {
public:
    virtual bool WantsKey(const GUI::IKeyEvent& event) = 0;
    // Each true when the widget handled the key.
    virtual bool OnKeyDown(const GUI::IKeyEvent& event) = 0;
    virtual bool OnKeyUp(const GUI::IKeyEvent& event) = 0;
    virtual void OnSetFocus(const GUI::IEvent& event) = 0;
    virtual void OnKillFocus(const GUI::IEvent& event) = 0;
    virtual ~ICustomWidgetKeyboardHandler() = default;
};

} // namespace Zorvik::AppEngine
