/*
 * Makes curve positions and zooms usable as pixel distances; a zoom of 1 leaves no extra pixels.
 */
#include "Zorvik/DataModel/GUIWidgets/GraphPositions.h"

#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::GUIWidgets {

double FixedCurvePosition(double position)
{
    if (std::isfinite(position))
        return position;
    // NaN > 0 is false, so NaN takes the -1 branch together with -infinity.
    return position > 0 ? 2.0 : -1.0;
}

double ClampPlotPixels(double pixels)
{
    constexpr double kLimit = 1e6;
    return std::clamp(pixels, -kLimit, kLimit);
}

double GetExtraPixels(const Controls::IParamViewerConfig& config, int extent)
{
    return (config.GetZoom() - 1.0) * extent;
}

} // namespace Zorvik::DataModel::GUIWidgets
