#pragma once

#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// Steps the parameter of a menu button with the wheel, the arrows and "+"/"-", and resets it
// with a right click or "d"; the click that opens the menu belongs to the action button's own
// control, the next target. Mouse events are passed on first, keys handled first.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    // Neither the next targets nor the control is owned.
    CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                  Controls::IParamControl& control);

    // Moves by steps of the stored positions count (the zoom left out), inside the gesture of
    // the key that is down; the arrows' gestures end with their release, "+" and "-" with the
    // step.
    void Step(int steps);

    void OnRightClick(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;

private:
    Controls::IParamControl& m_control;
};

} // namespace Zorvik::DataModel::GUIWidgets
