/*
 * Mirrors a widget's enabled flag as a two-valued state, refreshed whenever the widget's own state
 * value changes.
 */
#include "Zorvik/DataModel/GUIWidgets/CInactiveWidgetState.h"

#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TValue(InactiveWidget::kActive), m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvent()->AddListener(&m_updateCommand);
    // The base starts out as active, so a widget already disabled needs this first reading.
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_widget.GetState().GetValueChangedEvent()->RemoveListener(&m_updateCommand);
}

bool CInactiveWidgetState::Update()
{
    SetValue(m_widget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive);
    return true;
}

} // namespace Zorvik::DataModel::GUIWidgets
