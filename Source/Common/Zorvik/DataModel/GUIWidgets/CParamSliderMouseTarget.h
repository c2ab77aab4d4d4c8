#pragma once

#include "Zorvik/DataModel/GUIWidgets/CParamKnobMouseControl.h"

namespace Zorvik::DataModel::GUIWidgets {

class CSkinParamLinearSliderGraphics;

// A slider's mouse: the knob's drag, wheel and resets, and a left press on the track away from
// the thumb first sets the position under the pointer, then drags on from there in the same
// gesture.
class CParamSliderMouseTarget : public CParamKnobMouseControl {
public:
    // None of the arguments is owned.
    CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget, CPushableWidgetState& state,
                            Controls::IParamControl& control);

    // The slider's graphics, not owned; without them a press never jumps.
    void SetGraphics(CSkinParamLinearSliderGraphics* graphics) { m_graphics = graphics; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

private:
    // The position of the running area's point under the pointer (in the widget).
    double TrackPosition(const Core::C2DPoint& point) const;

    Controls::IParamControl& m_control;
    CSkinParamLinearSliderGraphics* m_graphics = nullptr;
};

} // namespace Zorvik::DataModel::GUIWidgets
