#pragma once

#include "Zorvik/Core/IUpdate.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"

namespace Zorvik::GUI {
class ILightWidget;
}

namespace Zorvik::DataModel::GUIWidgets {

// The state of a widget that is only shown: active while the widget is enabled.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue>, public virtual Core::IUpdate {
public:
    // The widget is not owned and must outlive the state.
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);
    ~CInactiveWidgetState() override;

    bool Update() override;

private:
    Core::TCommand<CInactiveWidgetState> m_updateCommand{this, &CInactiveWidgetState::Update};
    GUI::ILightWidget& m_widget;
};

} // namespace Zorvik::DataModel::GUIWidgets
