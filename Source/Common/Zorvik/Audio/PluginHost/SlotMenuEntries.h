#pragma once

namespace Zorvik::Core {
class ICommand;
}

namespace Zorvik::GUI {
class IMenu;
}

namespace Zorvik::Audio::PluginHost {

// Adds an entry that runs the command (owned) when chosen; a greyed entry runs nothing.
// Answers its position.
int AddMenuCommand(GUI::IMenu& menu, const char* label, Core::ICommand* command, bool enabled = true,
                   bool checked = false);
// Adds the sub-menu, owned by the menu, greyed unless enabled.
int AddOwnedSubMenu(GUI::IMenu& menu, GUI::IMenu* subMenu, bool enabled = true, bool checked = false);

// Adds the entries of a list to a menu: directly up to 20 of them, else by 20 into sub-menus
// named after their first entry followed by " ...". A group is ticked as soon as one of its
// entries is.
class CGroupedMenuInsertion {
public:
    static constexpr int kGroupSize = 20;

    CGroupedMenuInsertion(GUI::IMenu& menu, int count) : m_menu(menu), m_grouped(count > kGroupSize) {}
    CGroupedMenuInsertion(const CGroupedMenuInsertion&) = delete;
    CGroupedMenuInsertion& operator=(const CGroupedMenuInsertion&) = delete;

    void Add(const char* label, Core::ICommand* command, bool checked = false);

private:
    GUI::IMenu& m_menu;
    bool m_grouped;
    GUI::IMenu* m_group = nullptr;
    int m_groupPosition = -1;
    int m_groupCount = 0;
};

} // namespace Zorvik::Audio::PluginHost
