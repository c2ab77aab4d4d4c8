#pragma once

#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"

namespace Zorvik::GUI {
class IWidgetBase;
}

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

class CPushableWidgetState;

// Steps a parameter to its next position each time its button is clicked: the press begins the
// gesture, the release over the button steps and ends it. Left while pushed, the gesture ends;
// coming back with the button still held begins it again. Every event is handled first, then
// passed on.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
public:
    // None of the arguments is owned; the widget tells whether the pointer is over it.
    CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::IWidgetBase& widget,
                       CPushableWidgetState& state, Controls::IParamControl& control);

    // After the last position a click goes back to the first (the default), or stays.
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLoop() const { return m_loop; }
    // kModifierAlt (the default) or kModifierControl.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }

    // Pressing begins the gesture; releasing with commit steps first; then the gesture ends.
    // Nothing happens when the button already shows that state.
    void SetPushed(bool pushed, bool commit);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;

private:
    bool IsShownPushed() const;
    void Step();
    void Reset();
    void PressLeft(const GUI::IMouseEvent& event);
    void ReleaseLeft(const GUI::IMouseEvent& event);

    GUI::IWidgetBase& m_widget;
    CPushableWidgetState& m_state;
    Controls::IParamControl& m_control;
    bool m_pushedWhenLeft = false;
    bool m_loop = true;
    int m_resetModifier = 0;
};

} // namespace Zorvik::DataModel::GUIWidgets
