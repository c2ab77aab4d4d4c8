/*
 * Keeps a check box and a parameter in step. A position change calls Invalidate, which derives the
 * check mark before redrawing; a click goes through the events handler, which writes the new
 * position to the parameter.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(Objects::ICaptureParam* param)
    : m_control(param), m_positionChangedCommand(this, &CGUISysParamCheckBox::Invalidate), m_eventsHandler(*this)
{
    m_control.GetPositionChangedEvent()->AddListener(&m_positionChangedCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_control.GetPositionChangedEvent()->RemoveListener(&m_positionChangedCommand);
}

// Exactly 0.5 counts as unchecked.
void CGUISysParamCheckBox::Invalidate()
{
    const bool checked = m_control.GetPosition() > 0.5;
    if (checked != IsChecked())
        SetChecked(checked);
    // The base class is named because a plain call would enter this override again. It redraws
    // even when the mark stayed the same.
    CCheckBoxBase::Invalidate();
}

// The parameter receives its present position first, inside the gesture.
void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClick()
{
    Controls::CParamControl& control = m_box.m_control;
    control.BeginCapture();
    control.SetPosition(control.GetPosition());
    control.SetPosition(m_box.IsChecked() ? 1.0 : 0.0);
    control.EndCapture();
}

} // namespace Zorvik::DataModel::GUIWidgets
