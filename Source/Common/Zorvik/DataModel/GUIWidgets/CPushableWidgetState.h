#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IUpdate.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"

namespace Zorvik::GUI {
class ILightWidget;
}

namespace Zorvik::DataModel::GUIWidgets {

// The state of a widget that can be pressed, by priority: disabled, pushed, hover, focus,
// normal. It follows the widget's own state; the pushed flag is set by whoever presses it.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue>, public virtual Core::IUpdate {
public:
    // The widget is not owned and must outlive the state.
    explicit CPushableWidgetState(GUI::ILightWidget& widget);
    ~CPushableWidgetState() override;

    bool Update() override;
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_pushed; }
    Core::IEventProvider* GetPushedChangedEvent() { return &m_pushedChanged; }

private:
    Core::TCommand<CPushableWidgetState> m_updateCommand{this, &CPushableWidgetState::Update};
    GUI::ILightWidget& m_widget;
    bool m_pushed = false;
    Core::CEventProvider m_pushedChanged;
};

} // namespace Zorvik::DataModel::GUIWidgets
