#pragma once

namespace Zorvik::GUI {
class IKeyEvent;
}

// The keys the parameter controls share: the buttons and switches are pushed by the same keys
// that step a knob or a pad, and a step key begins and ends one gesture.
namespace Zorvik::DataModel::GUIWidgets::ControlKeys {

// The arrows and the Page keys.
bool IsArrowOrPageKey(const GUI::IKeyEvent& event);

// Return, the arrows and the Page keys: the keys that push a parameter button or switch.
bool IsPushKey(const GUI::IKeyEvent& event);

// "+", "-", the arrows and the Page keys: the keys that step a knob or a pad, each press a
// gesture that its release ends.
bool IsStepKey(const GUI::IKeyEvent& event);

// The step keys, "d" (the default value) and "e" (the fine edit dialog), in either case.
bool IsValueKey(const GUI::IKeyEvent& event);

} // namespace Zorvik::DataModel::GUIWidgets::ControlKeys
