/*
 * Builds menu entries for plug-in slots and splits long lists into sub-menus. The grouped
 * insertion decides from the count given at construction whether to group, then fills one sub-menu
 * at a time through AddMenuCommand. Entries therefore have to be added in display order, and the
 * count has to be known beforehand.
 */
#include "Zorvik/Audio/PluginHost/SlotMenuEntries.h"

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/CMenu.h"

namespace Zorvik::Audio::PluginHost {

int AddMenuCommand(GUI::IMenu& menu, const char* label, Core::ICommand* command, bool enabled, bool checked)
{
    auto* action = new DataModel::Objects::CAction(command, 1, enabled);
    action->GetActionInfo().SetName(label);
    const int position = menu.AddAction(action, true, nullptr);
    if (checked)
        menu.SetItemChecked(position, true);
    return position;
}

int AddOwnedSubMenu(GUI::IMenu& menu, GUI::IMenu* subMenu, bool enabled, bool checked)
{
    const int position = menu.AddSubMenu(subMenu, true);
    if (!enabled)
        menu.SetItemEnabled(position, false);
    if (checked)
        menu.SetItemChecked(position, true);
    return position;
}

void CGroupedMenuInsertion::Add(const char* label, Core::ICommand* command, bool checked)
{
    if (!m_grouped) {
        AddMenuCommand(m_menu, label, command, true, checked);
        return;
    }
    // A full group is replaced when the next entry arrives, not when its last one is added, so no
    // empty sub-menu appears: 45 entries give groups of 20, 20 and 5.
    if (m_group == nullptr || m_groupCount == kGroupSize) {
        Core::CCharString name(label);
        name.Append(" ...");
        m_group = new GUI::CMenu(name.GetString());
        m_groupPosition = m_menu.AddSubMenu(m_group, true);
        m_groupCount = 0;
    }
    AddMenuCommand(*m_group, label, command, true, checked);
    ++m_groupCount;
    // The tick goes on the group's own entry in the parent menu, so the position kept from
    // AddSubMenu is used, not the position inside the group.
    if (checked)
        m_menu.SetItemChecked(m_groupPosition, true);
}

} // namespace Zorvik::Audio::PluginHost
