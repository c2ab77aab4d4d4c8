/*
 * Turns left drags, wheel turns, right clicks and double clicks into edits of one parameter. The
 * left press records the pointer and the position, each drag event computes the new position from
 * that record, and the release clears it. Resets and wheel turns get a capture of their own, while
 * a drag opens its capture only once the pointer has moved.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamKnobMouseControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/ParamKnobSteps.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
    CPushableWidgetState& state, Controls::IParamControl& control)
    : CMouseTarget(next), m_widget(widget), m_control(control), m_state(state)
{
}

Core::C2DPoint CParamKnobMouseControl::ToScreen(const GUI::IMouseEvent& event) const
{
    // The event's point is relative to the widget, so adding the widget's screen origin keeps the
    // travel right even if the widget moves during the drag.
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint origin = m_widget.GetScreenPosition();
    return Core::C2DPoint(point.x + origin.x, point.y + origin.y);
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonDown(event);
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    if (event.IsModifierDown(static_cast<GUI::EModifierKey>(m_resetModifier))) {
        m_control.BeginCapture();
        m_control.ResetToDefault();
        m_control.EndCapture();
        // Returns before m_dragging is set, so later motion is ignored and the release does not
        // end a gesture already closed here.
        return;
    }
    m_dragging = true;
    m_moved = false;
    m_startPosition = m_control.GetPosition();
    m_startPoint = m_lastPoint = ToScreen(event);
    m_fineAtLastEvent = m_control.IsFineModeEnabled();
    m_state.SetPushed(true);
}

bool CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseDrag(event);
    if (!m_dragging)
        return true;
    const Core::C2DPoint point = ToScreen(event);
    // A pointer still where it was pressed has not dragged: the value stays off the position
    // grid it may lie between, and the host sees no gesture (a system may report a motion at
    // the press point, at the release for one).
    if (!m_moved) {
        if (point.x == m_startPoint.x && point.y == m_startPoint.y)
            return true;
        m_moved = true;
        m_control.BeginCapture();
    }
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    const bool fine = m_control.IsFineModeEnabled();
    if (fine != m_fineAtLastEvent) {
        // The segment restarts at the previous event's point, so the motion since then already
        // counts at the new multiplier.
        m_startPoint = m_lastPoint;
        m_startPosition = m_control.GetPosition();
    }
    if (m_pixelRange != 0.0) {
        // Screen y grows downward, hence the swapped operands for a vertical drag. With a
        // multiplier of 1 and a range of 60, moving 15 pixels up from 0.5 gives 15 / 60 + 0.5 =
        // 0.75.
        const double travel = m_horizontal ? point.x - m_startPoint.x : m_startPoint.y - point.y;
        m_control.SetPosition(travel * ParamKnobSteps::FineMultiplier(m_control) / m_pixelRange + m_startPosition);
    }
    m_fineAtLastEvent = fine;
    m_lastPoint = point;
    return true;
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonUp(event);
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Does not depend on m_moved: CParamSliderMouseTarget may open the capture at the press,
    // before any motion, and this call closes it.
    if (m_dragging)
        m_control.EndCapture();
    m_dragging = false;
    m_state.SetPushed(false);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
    CGUISysParamFineEditDialog::Reopen(m_dialog, m_widget, m_control, ToScreen(event));
}

// The right press and release make one reset gesture.
void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonDown(event);
    m_control.BeginCapture();
    m_control.ResetToDefault();
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonUp(event);
    m_control.EndCapture();
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    CMouseTarget::OnMouseWheel(event);
    m_control.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    // The step depends on fine mode, so the modifier must be read first.
    const double delta = event.GetDelta() * ParamKnobSteps::PositionStep(m_control, m_pixelRange);
    m_control.BeginCapture();
    m_control.SetPosition(m_control.GetPosition() + delta);
    m_control.EndCapture();
    m_control.EnableFineMode(false);
}

} // namespace Zorvik::DataModel::GUIWidgets
