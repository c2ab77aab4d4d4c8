#pragma once

#include "Zorvik/GUI/CKeyboardTarget.h"

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// Edits a parameter with keys: arrows and "+"/"-" step, Page keys step five times, "d" resets.
// A step key's press begins the gesture and its release ends it, so a held key is one gesture.
// Keys are handled before they go to the next target.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget {
public:
    // The control is not owned.
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, Controls::IParamControl& control);

    // The step of a continuous parameter is the fine multiplier over this range.
    void SetPixelRange(int pixels) { m_pixelRange = pixels; }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;

private:
    static bool BeginsGesture(const GUI::IKeyEvent& event);
    void StepBy(double steps);
    void LargeStepBy(double steps);

    Controls::IParamControl& m_control;
    double m_pixelRange = 60.0;
};

} // namespace Zorvik::DataModel::GUIWidgets
