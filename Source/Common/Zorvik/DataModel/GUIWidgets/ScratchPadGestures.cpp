/*
 * Resets three axes in separate passes, so every capture is open before the first value changes
 * and none closes until the last has changed; merging the loops would split the gesture.
 */
#include "Zorvik/DataModel/GUIWidgets/ScratchPadGestures.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"

namespace Zorvik::DataModel::GUIWidgets::ScratchPadGestures {

void ResetAll(Controls::IParamControl& x, Controls::IParamControl& y, Controls::IParamControl& z)
{
    Controls::IParamControl* const axes[] = {&x, &y, &z};
    for (Controls::IParamControl* axis : axes)
        axis->BeginCapture();
    for (Controls::IParamControl* axis : axes)
        axis->ResetToDefault();
    for (Controls::IParamControl* axis : axes)
        axis->EndCapture();
}

} // namespace Zorvik::DataModel::GUIWidgets::ScratchPadGestures
