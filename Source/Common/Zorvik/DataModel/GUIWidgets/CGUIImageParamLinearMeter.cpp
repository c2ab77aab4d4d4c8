/*
 * Shows a read-only parameter as a linear meter. The graphics take the position from the viewer
 * and the widget's own state value, which MapState reduces to two sets of pictures.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(
    Controls::IParamViewer& viewer, Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state)
{
    // Virtual calls made while the base was being constructed could not reach this class's
    // MapState; from this body on they do.
    UpdateState();
    UpdatePosition();
}

InactiveWidget::EStateValue CGUIImageParamLinearMeterGraphics::MapState(GUI::IWidgetBase::EWidgetState state) const
{
    return state == GUI::IWidgetBase::kStateDisabled ? InactiveWidget::kInactive : InactiveWidget::kActive;
}

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Objects::IConstCaptureParam* param)
    : m_viewer(param), m_graphics(m_viewer, GetState())
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
