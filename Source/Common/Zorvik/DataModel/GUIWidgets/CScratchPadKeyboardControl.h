#pragma once

#include "Zorvik/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Zorvik/GUI/CKeyboardTarget.h"

#include <memory>

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// Edits three parameters with keys: arrows step x and y, Page keys step y five times, "+" and
// "-" raise and lower z's value, "d" resets all three, "e" opens z's fine-edit dialog at the
// widget's centre. A step key's press begins the gesture and a step key's release ends it, as
// does the focus going, so a held key, repeats and all, is one gesture. Keys are handled before
// they go to the next target. The last dialog opened is held until the next opening or the
// control's end.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget {
public:
    // The widget, which places the dialog, and the controls are not owned.
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                               Controls::IParamControl& y, Controls::IParamControl& z);

    void EnableFineEdit(bool enable) { m_fineEdit = enable; }
    // A continuous axis steps by the fine multiplier over its range; 0 turns its steps off.
    void SetXPixelRange(double pixels) { m_xPixelRange = pixels; }
    void SetYPixelRange(double pixels) { m_yPixelRange = pixels; }
    void SetZPixelRange(double pixels) { m_zPixelRange = pixels; }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKey(const GUI::IKeyEvent& event) override;
    void OnKillFocus(const GUI::IEvent& event) override;

private:
    static void StepBy(Controls::IParamControl& control, double steps, double pixelRange);
    void FollowShift(bool shift);
    void EndCaptures();

    GUI::ILightWidget& m_widget;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
    Controls::IParamControl& m_z;
    double m_xPixelRange = 40.0;
    double m_yPixelRange = 40.0;
    double m_zPixelRange = 40.0;
    bool m_fineEdit = true;
    // A step key's gesture is open: its key is held.
    bool m_stepping = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace Zorvik::DataModel::GUIWidgets
