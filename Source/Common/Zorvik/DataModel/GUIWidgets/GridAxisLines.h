#pragma once

#include <functional>

namespace Zorvik::DataModel::GUIWidgets {

enum EGridLine { kGridMainLine, kGridSubdivLine };

// Draws one line of a grid axis at a pixel along the axis, which grows with the position.
using TGridLineDrawer = std::function<void(EGridLine line, int pixel)>;

// The main and subdivision lines of one grid axis of `length` pixels whose position p lies on
// pixel p x (length - 1) + 0.5 truncated, in drawing order: main lines at origin + k x step
// from the origin upward, then downward, each after the subdivision lines between it and the
// previous one, then those between the last one and the edge. Only lines within the axis are
// drawn; where main lines are closer than a pixel, one lies on every pixel they reach but the
// origin's, and no subdivisions come between. The origin line is the caller's.
void DrawGridAxisLines(double origin, double step, int length, int subdivCount, const TGridLineDrawer& draw);

} // namespace Zorvik::DataModel::GUIWidgets
