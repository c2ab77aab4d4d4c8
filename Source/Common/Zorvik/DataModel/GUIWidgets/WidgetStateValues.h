#pragma once

namespace Zorvik::DataModel::GUIWidgets {

// The state values by which image widgets pick their state image.
namespace PushableWidget {
enum EStateValue : int { kDisabled = 0, kNormal = 1, kFocus = 2, kHover = 3, kPushed = 4 };
constexpr int kStateCount = 5;
} // namespace PushableWidget

namespace InactiveWidget {
enum EStateValue : int { kInactive = 0, kActive = 1 };
} // namespace InactiveWidget

} // namespace Zorvik::DataModel::GUIWidgets
