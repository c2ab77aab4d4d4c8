#pragma once

#include "Zorvik/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Zorvik/GUI/CKeyboardTarget.h"

#include <memory>

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// Edits a parameter with keys: arrows and "+"/"-" step, Page keys step five times, "d" resets,
// "e" opens the fine-edit dialog at the widget's top-left corner. A step key's press begins the
// gesture and a step key's release ends it, as does the focus going, so a held key, repeats and
// all, is one gesture. Keys are handled before they go to the next target. The last dialog
// opened is held until the next opening or the control's end.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget {
public:
    // The widget, whose corner places the dialog, and the control are not owned.
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& control);

    // The step of a continuous parameter is the fine multiplier over this range.
    void SetPixelRange(int pixels) { m_pixelRange = pixels; }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnKillFocus(const GUI::IEvent& event) override;

private:
    void StepBy(double steps);
    void LargeStepBy(double steps);

    GUI::ILightWidget& m_widget;
    Controls::IParamControl& m_control;
    double m_pixelRange = 60.0;
    // A step key's gesture is open: its key is held.
    bool m_stepping = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace Zorvik::DataModel::GUIWidgets
