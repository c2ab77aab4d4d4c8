#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "Zorvik/GUI/CMouseTarget.h"

#include <memory>

namespace Zorvik::GUI {
class ILightWidget;
}

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// Edits three parameters with the mouse: a left drag moves x to the right and y upward from
// where it started, measured in screen pixels; the wheel moves z; a left press with the reset
// modifier or a right click resets all three as one gesture; a double click opens z's
// fine-edit dialog at the pointer. Each event goes to the next target first. Shift is fine
// mode, re-read at every event. The last dialog opened is held until the next opening or the
// control's end.
class CScratchPadMouseControl : public GUI::CMouseTarget {
public:
    // None of the arguments is owned; the widget's screen position anchors the drag.
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z);

    // kModifierAlt (the default) or kModifierControl.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }
    void EnableFineEdit(bool enable) { m_fineEdit = enable; }
    // The pointer travel (x, y) or the wheel notches (z) over the whole range; 0 disables that
    // axis' drag, and z's wheel when it has no positions.
    void SetXPixelRange(double pixels) { m_xPixelRange = pixels; }
    void SetYPixelRange(double pixels) { m_yPixelRange = pixels; }
    void SetZPixelRange(double pixels) { m_zPixelRange = pixels; }
    double GetXPixelRange() const { return m_xPixelRange; }
    double GetYPixelRange() const { return m_yPixelRange; }
    double GetZPixelRange() const { return m_zPixelRange; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    // Consumes every drag, acted on or not.
    bool OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
    Core::C2DPoint ToScreen(const GUI::IMouseEvent& event) const;
    void FollowShift(bool shift);

    GUI::ILightWidget& m_widget;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
    Controls::IParamControl& m_z;
    bool m_dragging = false;
    bool m_fineAtLastEvent = false;
    int m_resetModifier = 0;
    // The drag is measured from the start of its present segment; a change of fine mode
    // starts a new segment where the pointer is, so nothing jumps.
    Core::C2DPoint m_startPoint;
    Core::C2DPoint m_lastPoint;
    double m_startX = 0.0;
    double m_startY = 0.0;
    double m_xPixelRange = 40.0;
    double m_yPixelRange = 40.0;
    double m_zPixelRange = 40.0;
    bool m_fineEdit = true;
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace Zorvik::DataModel::GUIWidgets
