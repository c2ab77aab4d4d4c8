/*
 * Converts between items and positions: of 5 items, position 0.6 gives 2.9, truncated to item 2.
 */
#include "Zorvik/DataModel/GUIWidgets/ParamItems.h"

namespace Zorvik::DataModel::GUIWidgets::ParamItems {

double PositionOfItem(int item, int count)
{
    return count > 1 ? static_cast<double>(item) / (count - 1) : 0.0;
}

int ItemOfPosition(double position, int count)
{
    return count > 1 ? static_cast<int>(position * (count - 1) + 0.5) : 0;
}

} // namespace Zorvik::DataModel::GUIWidgets::ParamItems
