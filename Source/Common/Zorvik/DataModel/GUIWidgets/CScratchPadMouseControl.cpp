/*
 * Maps a left drag to absolute positions of x and y, worked out from the start of the drag segment
 * instead of being added up from event to event. Press, drag and release share m_dragging, which
 * also tells the release whether there are captures to end. The wheel and the double click act on
 * z alone, each wheel event being a complete gesture, while a right click holds one capture on all
 * three controls from press to release.
 */
#include "Zorvik/DataModel/GUIWidgets/CScratchPadMouseControl.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/GUIWidgets/ParamKnobSteps.h"
#include "Zorvik/DataModel/GUIWidgets/ScratchPadGestures.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : CMouseTarget(next), m_widget(widget), m_x(x), m_y(y), m_z(z)
{
}

Core::C2DPoint CScratchPadMouseControl::ToScreen(const GUI::IMouseEvent& event) const
{
    // The widget's origin is added so that the drag is measured on the screen and stays right if
    // the widget itself moves meanwhile.
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint origin = m_widget.GetScreenPosition();
    return Core::C2DPoint(point.x + origin.x, point.y + origin.y);
}

// z is left out because the wheel sets and clears z's fine mode around its own step.
void CScratchPadMouseControl::FollowShift(bool shift)
{
    m_x.EnableFineMode(shift);
    m_y.EnableFineMode(shift);
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonDown(event);
    if (event.IsModifierDown(static_cast<GUI::EModifierKey>(m_resetModifier))) {
        ScratchPadGestures::ResetAll(m_x, m_y, m_z);
        // This path does not set m_dragging or begin the captures of a drag, so the moves that
        // follow change no position.
        return;
    }
    m_dragging = true;
    m_startX = m_x.GetPosition();
    m_startY = m_y.GetPosition();
    m_startPoint = m_lastPoint = ToScreen(event);
    FollowShift(event.IsModifierDown(GUI::kModifierShift));
    m_x.BeginCapture();
    m_y.BeginCapture();
}

bool CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnMouseMove(event);
    if (!m_dragging)
        return true;
    FollowShift(event.IsModifierDown(GUI::kModifierShift));
    const bool fine = m_x.IsFineModeEnabled() || m_y.IsFineModeEnabled();
    // The flag can be left over from an earlier drag. On the first move that only restarts the
    // segment at the press point, where it starts anyway.
    if (fine != m_fineAtLastEvent) {
        // The new segment begins at the last point and not at the present one, so the travel of
        // this event already counts in the new mode.
        m_startPoint = m_lastPoint;
        m_startX = m_x.GetPosition();
        m_startY = m_y.GetPosition();
    }
    const double mx = ParamKnobSteps::FineMultiplier(m_x);
    const double my = ParamKnobSteps::FineMultiplier(m_y);
    const Core::C2DPoint point = ToScreen(event);
    // With a range of 40, a multiplier of 1 and a start position of 0.25, moving 10 pixels to the
    // right gives 10 * 1 / 40 + 0.25 = 0.5. The test also keeps a zero range out of the division.
    if (m_xPixelRange != 0.0)
        m_x.SetPosition((point.x - m_startPoint.x) * mx / m_xPixelRange + m_startX);
    // Screen y grows downward, so the subtraction is turned round: going from 200 to 180 with a
    // range of 40 and a multiplier of 1 adds 0.5.
    if (m_yPixelRange != 0.0)
        m_y.SetPosition((m_startPoint.y - point.y) * my / m_yPixelRange + m_startY);
    m_fineAtLastEvent = fine;
    m_lastPoint = point;
    return true;
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftButtonUp(event);
    if (m_dragging) {
        m_dragging = false;
        m_x.EndCapture();
        m_y.EndCapture();
    }
    FollowShift(event.IsModifierDown(GUI::kModifierShift));
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnLeftDoubleClick(event);
    if (m_fineEdit)
        CGUISysParamFineEditDialog::Reopen(m_dialog, m_widget, m_z, ToScreen(event));
}

// The right press and release make one reset gesture on the three.
void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonDown(event);
    for (Controls::IParamControl* control : {&m_x, &m_y, &m_z}) {
        control->BeginCapture();
        control->ResetToDefault();
    }
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    CMouseTarget::OnRightButtonUp(event);
    m_x.EndCapture();
    m_y.EndCapture();
    m_z.EndCapture();
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    CMouseTarget::OnMouseWheel(event);
    m_z.BeginCapture();
    m_z.EnableFineMode(event.IsModifierDown(GUI::kModifierShift));
    // Measured after fine mode is set, so that shift applies to this step. A delta of 2 with a
    // step of 0.025 moves z by 0.05.
    const double delta = event.GetDelta() * ParamKnobSteps::PositionStep(m_z, m_zPixelRange);
    m_z.SetPosition(m_z.GetPosition() + delta);
    m_z.EnableFineMode(false);
    m_z.EndCapture();
}

} // namespace Zorvik::DataModel::GUIWidgets
