/*
 * Tells by the key code alone whether a key pushes a button; modifiers and characters are not
 * looked at, and a key outside the list is refused.
 */
#include "Zorvik/DataModel/GUIWidgets/ButtonKeys.h"

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::DataModel::GUIWidgets::ButtonKeys {

using GUI::IKeyEvent;

bool IsPushKey(const IKeyEvent& event)
{
    switch (event.GetKey()) {
    case IKeyEvent::kKeyReturn:
    case IKeyEvent::kKeyUp:
    case IKeyEvent::kKeyDown:
    case IKeyEvent::kKeyLeft:
    case IKeyEvent::kKeyRight:
    case IKeyEvent::kKeyPageUp:
    case IKeyEvent::kKeyPageDown:
        return true;
    default:
        return false;
    }
}

} // namespace Zorvik::DataModel::GUIWidgets::ButtonKeys
