#pragma once

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// What a pixel or a step is worth on a knob, in fine mode or not.
namespace ParamKnobSteps {

// 1 / the fine mode factor in fine mode, else 1.
double FineMultiplier(const Controls::IParamControl& control);

// One position step: 1 / (P - 1) over P visible positions; for a continuous parameter, the
// fine multiplier over the pixel range; 0 when neither gives a finite step (P = 1 included).
double PositionStep(const Controls::IParamControl& control, double pixelRange);

} // namespace ParamKnobSteps

} // namespace Zorvik::DataModel::GUIWidgets
