#pragma once

namespace Zorvik::GUI {
class IKeyEvent;
}

namespace Zorvik::DataModel::GUIWidgets::ButtonKeys {

// Return, the arrows and the Page keys: the keys that push a parameter button or switch.
bool IsPushKey(const GUI::IKeyEvent& event);

} // namespace Zorvik::DataModel::GUIWidgets::ButtonKeys
