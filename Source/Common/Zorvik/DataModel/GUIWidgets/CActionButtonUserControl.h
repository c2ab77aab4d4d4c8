#pragma once

#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"

#include <memory>

namespace Zorvik::GUI {
class IWidgetBase;
}

namespace Zorvik::DataModel::Controls {
class CActionControl;
}

namespace Zorvik::DataModel::GUIWidgets {

class CPushableWidgetState;

// Runs an action once per completed click (press and release over the button) or Return press
// and release, or at once on the press when told so. Leaving while pushed lets the button go up;
// coming back with the button held pushes it again.
//
// An action may delete the button, and this control with it (one that unloads the skin): every
// step that may run the action answers whether the control is still there, and a handler whose
// control is gone returns at once without touching anything of it.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    // None of the arguments is owned; the widget tells whether the pointer is over it.
    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::IWidgetBase& widget, CPushableWidgetState& state, Controls::CActionControl& control);
    CActionButtonUserControl(const CActionButtonUserControl&) = delete;
    CActionButtonUserControl& operator=(const CActionButtonUserControl&) = delete;

    void SetExecuteOnMouseDown(bool execute) { m_executeOnMouseDown = execute; }
    bool IsExecuteOnMouseDown() const { return m_executeOnMouseDown; }

    // Shows the button pushed or not; letting it go with commit runs the action, unless it ran
    // on the press. Nothing happens when the button already shows that state. False when the
    // action deleted the control.
    bool SetPushed(bool pushed, bool commit);
    // The action's call inside the action control's gesture. False when the action deleted the
    // control.
    bool Run();

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;

private:
    bool IsShownPushed() const;
    // Both false when the action deleted the control.
    bool Press();
    bool Release();

    GUI::IWidgetBase& m_widget;
    CPushableWidgetState& m_state;
    Controls::CActionControl& m_control;
    bool m_pushedWhenLeft = false;
    bool m_executeOnMouseDown = false;
    // Expires with the control; a run looks at it once the action returned.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Zorvik::DataModel::GUIWidgets
