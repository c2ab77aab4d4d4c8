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

class CPushableWidgetState;

// Edits a parameter with the mouse: a relative drag measured in screen pixels (a press and
// release without motion changes nothing and begins no gesture), the wheel, a
// reset by a left press with the reset modifier or by the right button, and a double click
// that opens the fine-edit dialog at the pointer. Each event goes to the next target first.
// Shift is fine mode, re-read at every event. The last dialog opened is held until the next
// opening or the control's end.
class CParamKnobMouseControl : public GUI::CMouseTarget {
public:
    // None of the arguments is owned; the widget's screen position anchors the drag and the
    // state shows the knob pushed while the left button is held.
    CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, CPushableWidgetState& state,
        Controls::IParamControl& control);

    // kModifierAlt (the default) or kModifierControl.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }
    int GetResetModifierKey() const { return m_resetModifier; }
    // Right increases; otherwise up increases (the default).
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontal() const { return m_horizontal; }
    // The pointer travel over the whole range; 0 disables dragging.
    void SetPixelRange(int pixels) { m_pixelRange = pixels; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Ends only the gesture a press began: the release of a double click leaves the dialog's.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    // Consumes every drag, acted on or not.
    bool OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
    Core::C2DPoint ToScreen(const GUI::IMouseEvent& event) const;

    GUI::ILightWidget& m_widget;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_dragging = false;
    // The gesture begins at the first motion away from the press point.
    bool m_moved = false;
    bool m_fineAtLastEvent = false;
    int m_resetModifier = 0;
    // The drag is measured from the start of its present segment; a change of fine mode
    // starts a new segment where the pointer is, so the knob never jumps.
    Core::C2DPoint m_startPoint;
    Core::C2DPoint m_lastPoint;
    double m_startPosition = 0.0;
    double m_pixelRange = 60.0;
    bool m_horizontal = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace Zorvik::DataModel::GUIWidgets
