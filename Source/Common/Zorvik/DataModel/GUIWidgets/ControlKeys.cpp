/*
 * Sorts key events into nested sets: the push and step tests both build on the arrow and Page
 * keys, and the value test builds on the step test. Printable keys arrive as kKeyCharacter and are
 * told apart by their character.
 */
#include "Zorvik/DataModel/GUIWidgets/ControlKeys.h"

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::DataModel::GUIWidgets::ControlKeys {

using GUI::IKeyEvent;

bool IsArrowOrPageKey(const IKeyEvent& event)
{
    switch (event.GetKey()) {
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

bool IsPushKey(const IKeyEvent& event)
{
    return event.GetKey() == IKeyEvent::kKeyReturn || IsArrowOrPageKey(event);
}

bool IsStepKey(const IKeyEvent& event)
{
    if (event.GetKey() == IKeyEvent::kKeyCharacter)
        return event.GetCharacter() == '+' || event.GetCharacter() == '-';
    return IsArrowOrPageKey(event);
}

bool IsValueKey(const IKeyEvent& event)
{
    // Only non-character keys are passed on, so "+" and "-" must be listed again in the switch
    // below.
    if (event.GetKey() != IKeyEvent::kKeyCharacter)
        return IsStepKey(event);
    switch (event.GetCharacter()) {
    case '+':
    case '-':
    case 'd':
    case 'D':
    case 'e':
    case 'E':
        return true;
    default:
        return false;
    }
}

} // namespace Zorvik::DataModel::GUIWidgets::ControlKeys
