/*
 * Funnels a Control click into the right-click handler, so both share one command lookup, made at
 * click time; with neither command set, the click does nothing.
 */
#include "Zorvik/SkinEngine/UI/CSkinWidgetMouseTarget.h"

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::AppEngine {

void CSkinWidgetMouseTarget::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(GUI::kModifierControl))
        OnRightClick(event);
}

void CSkinWidgetMouseTarget::OnRightClick(const GUI::IMouseEvent&)
{
    if (Core::ICommand* command = m_rightClickCommand.Get())
        command->Execute();
    else if (Core::ICommand* fallback = m_defaultCommand.Get())
        fallback->Execute();
}

} // namespace Zorvik::AppEngine
