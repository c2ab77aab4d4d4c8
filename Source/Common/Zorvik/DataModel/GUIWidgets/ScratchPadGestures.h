#pragma once

namespace Zorvik::DataModel::Controls {
class IParamControl;
}

namespace Zorvik::DataModel::GUIWidgets {

// Gestures that take the three axes of a scratch pad together.
namespace ScratchPadGestures {

// One gesture that returns x, y and z to their defaults.
void ResetAll(Controls::IParamControl& x, Controls::IParamControl& y, Controls::IParamControl& z);

} // namespace ScratchPadGestures

} // namespace Zorvik::DataModel::GUIWidgets
