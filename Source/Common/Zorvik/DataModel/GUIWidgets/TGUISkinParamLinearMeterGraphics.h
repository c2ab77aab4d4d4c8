#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/GUIWidgets/CParamLinearMeterGraphicsBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A bar with a thumb whose pictures follow a widget's state: StateCount pictures per catalog,
// the one of MapState's answer shown. The instance's constructor shows the state and the
// position once.
template <class EState, int StateCount, class EWidgetState>
class TGUISkinParamLinearMeterGraphics : public CParamLinearMeterGraphicsBase {
public:
    // Neither the viewer nor the state is owned; both must outlive the graphics.
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<EWidgetState>& state)
        : CParamLinearMeterGraphicsBase(viewer, StateCount), m_state(state)
    {
        m_state.GetValueChangedEvent()->AddListener(&m_stateCommand);
    }
    ~TGUISkinParamLinearMeterGraphics() override { m_state.GetValueChangedEvent()->RemoveListener(&m_stateCommand); }

    void UpdateState() { ShowImages(MapState(m_state.GetValue())); }

protected:
    virtual EState MapState(EWidgetState state) const = 0;

private:
    Core::TIConstValue<EWidgetState>& m_state;
    Core::TCommand<TGUISkinParamLinearMeterGraphics, void> m_stateCommand{
        this, &TGUISkinParamLinearMeterGraphics::UpdateState};
};

} // namespace Zorvik::DataModel::GUIWidgets
