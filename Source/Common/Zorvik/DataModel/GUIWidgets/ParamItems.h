#pragma once

namespace Zorvik::DataModel::GUIWidgets::ParamItems {

// Item i of n items stands for the position i / (n - 1); a single item for position 0, where
// that division has no answer.
double PositionOfItem(int item, int count);
// The item nearest to the position; half-way between two gives the higher one.
int ItemOfPosition(double position, int count);

} // namespace Zorvik::DataModel::GUIWidgets::ParamItems
