#pragma once

#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

class CPushableWidgetState;

// A momentary switch: while held by the left button or a key its parameter sits at position 1,
// let go it returns to 0, and the hold is one gesture. Leaving the switch lets it go; coming back
// with the button still held holds it again. It never reads the parameter. Every event is
// passed on first, then handled.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    // None of the arguments is owned.
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             CPushableWidgetState& state, Controls::IParamControl& control);

    // Holds or lets go; nothing happens when the switch already is so.
    void SetDown(bool down);
    bool IsDown() const { return m_down; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;

private:
    CPushableWidgetState& m_state;
    Controls::IParamControl& m_control;
    bool m_down = false;
    bool m_downWhenLeft = false;
};

} // namespace Zorvik::DataModel::GUIWidgets
