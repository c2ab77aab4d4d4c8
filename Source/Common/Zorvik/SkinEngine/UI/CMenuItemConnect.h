#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <memory>

namespace Zorvik::GUI {
class IMenu;
}

namespace Zorvik::AppEngine {

// One item of a skin menu, added to its menu once the model is linked (its action and check
// parameter exist only then). An item that other items stand in opens a sub-menu, made by its
// own command, which runs before theirs. Ids that name nothing are reported by the lookups.
class CSkinUIElementsHandler::CMenuItemConnect : public Core::TIReturnCommand<bool> {
public:
    // The item goes into the menu, or into the parent item's sub-menu when there is a parent.
    // Null texts count as empty.
    CMenuItemConnect(CSkinModelFactory& model, GUI::IMenu* menu, CMenuItemConnect* parent, const char* label,
                     const char* actionId, const char* checkParamId, bool separator);

    ~CMenuItemConnect() override;

    // Another item stands in this one: it opens a sub-menu (and runs no action).
    void SetHasSubMenu() { m_hasSubMenu = true; }
    // The item opens this sub-menu, made and filled before the model is linked; the item owns it
    // until it goes into its menu.
    void SetSubMenu(GUI::IMenu* subMenu);
    GUI::IMenu* GetSubMenu() const { return m_subMenu; }

    // A sub-menu, the action (a visible "Action Not Found" item, and false, when the id names
    // none), a separator or a plain item; then the check mark follows the check parameter
    // (false when it names none). Without a menu to go into nothing is added.
    bool Execute() override;

private:
    int AddItem(GUI::IMenu& menu, bool& result);

    Core::CCharString m_label;
    Core::CCharString m_actionId;
    Core::CCharString m_checkParamId;
    bool m_separator;
    GUI::IMenu* m_menu;
    CMenuItemConnect* m_parent;
    CSkinModelFactory& m_model;
    // Owned by the menu it went into.
    GUI::IMenu* m_subMenu = nullptr;
    // A sub-menu given before the item went into its menu.
    std::unique_ptr<GUI::IMenu> m_givenSubMenu;
    bool m_hasSubMenu = false;
};

} // namespace Zorvik::AppEngine
