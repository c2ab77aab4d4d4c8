/*
 * Derives one state value from the widget's enabled, hover and focus conditions and a pushed flag
 * kept here. Update works it out afresh after each change of the widget's state or of the flag, so
 * the result does not depend on the value before.
 */
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : TValue(PushableWidget::kNormal), m_widget(widget)
{
    m_widget.GetState().GetValueChangedEvent()->AddListener(&m_updateCommand);
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    m_widget.GetState().GetValueChangedEvent()->RemoveListener(&m_updateCommand);
}

bool CPushableWidgetState::Update()
{
    if (!m_widget.IsEnabled())
        SetValue(PushableWidget::kDisabled);
    else if (m_pushed)
        SetValue(PushableWidget::kPushed);
    else if (m_widget.IsMouseOver())
        SetValue(PushableWidget::kHover);
    else if (m_widget.HasFocus())
        SetValue(PushableWidget::kFocus);
    else
        SetValue(PushableWidget::kNormal);
    return true;
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    Update();
    // Comes after Update, so a listener that reads the value finds the one worked out with the new
    // flag.
    m_pushedChanged.Notify();
}

} // namespace Zorvik::DataModel::GUIWidgets
