#pragma once

#include "Zorvik/DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "Zorvik/GUI/IWidgetBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A slider's bar and thumb: one picture per state of the slider's own light widget (disabled,
// normal, focus, hover); being pressed has no picture of its own.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4, GUI::IWidgetBase::EWidgetState> {
public:
    CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer,
                                   Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
        : TGUISkinParamLinearMeterGraphics(viewer, state)
    {
        UpdateState();
        UpdatePosition();
    }

protected:
    GUI::IWidgetBase::EWidgetState MapState(GUI::IWidgetBase::EWidgetState state) const override { return state; }
};

} // namespace Zorvik::DataModel::GUIWidgets
