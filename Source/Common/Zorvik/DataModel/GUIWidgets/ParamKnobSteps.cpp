/*
 * Works out how far one knob step moves a parameter, from its visible positions or else the pixel
 * range.
 */
#include "Zorvik/DataModel/GUIWidgets/ParamKnobSteps.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"

namespace Zorvik::DataModel::GUIWidgets::ParamKnobSteps {

double FineMultiplier(const Controls::IParamControl& control)
{
    const int factor = control.GetFineModeFactor();
    // A factor below 1 counts as no fine mode, which also avoids dividing by zero.
    return control.IsFineModeEnabled() && factor >= 1 ? 1.0 / factor : 1.0;
}

double PositionStep(const Controls::IParamControl& control, double pixelRange)
{
    const double positions = control.GetVisiblePositionsCount();
    // Stepped parameters ignore fine mode: 5 positions give 0.25.
    if (positions > 0.0)
        return positions > 1.0 ? 1.0 / (positions - 1.0) : 0.0;
    return pixelRange != 0.0 ? FineMultiplier(control) / pixelRange : 0.0;
}

} // namespace Zorvik::DataModel::GUIWidgets::ParamKnobSteps
