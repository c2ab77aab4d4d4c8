#pragma once

namespace Zorvik::DataModel::Controls {
class IParamViewerConfig;
}

// What the graphs share about placing curve positions in pixels.
namespace Zorvik::DataModel::GUIWidgets {

// A curve position ready to plot: +infinity becomes 2 and NaN or -infinity -1, so that such
// points lie beyond the top or the bottom edge.
double FixedCurvePosition(double position);
// Pixel coordinates limited to a million pixels either way: cairo's fixed-point coordinates
// wrap around far beyond that, and a point so far out looks the same from inside the widget.
double ClampPlotPixels(double pixels);
// How far the zoomed content of an axis reaches beyond the widget: (zoom - 1) x extent.
double GetExtraPixels(const Controls::IParamViewerConfig& config, int extent);

} // namespace Zorvik::DataModel::GUIWidgets
