#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

namespace Zorvik::DataModel::GUIWidgets {

class CGUIXYZoomSelector;

// Zooms a view into a dragged rectangle: the press starts the selection and a gesture on the
// four zoom and offset parameters, the release writes the zooms and offsets that make the
// selection, clamped to the pixels showing data, fill the view, and ends the gesture. A left
// press with the reset modifier, or a right click, resets the four. The pointer is reported as
// by the XY pad meanwhile.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl {
public:
    // Nothing is owned; the widget gives the graphics and the six controls.
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& widget);

    // kModifierAlt (the default) or kModifierControl.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    bool OnMouseDrag(const GUI::IMouseEvent& event) override;

private:
    void BeginZoomGesture();
    void EndZoomGesture();
    void ResetZoom();
    // Writes the zooms and offsets that make the selection from the start point to the
    // pointer fill the view.
    void ZoomTo(Core::C2DPoint point);

    CGUIXYZoomSelector& m_widget;
    Core::C2DPoint m_startPoint;
    bool m_dragging = false;
    int m_resetModifier = 0;
};

} // namespace Zorvik::DataModel::GUIWidgets
