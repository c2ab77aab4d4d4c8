#pragma once

#include "Zorvik/Core/IEventProvider.h"

#include "Platform/Win32/Types.h"

namespace Zorvik::DataModel::Objects {
class IConstAction;
}

namespace Zorvik::GUI {

// A native menu of texts, separators, sub-menus and model actions. Items are addressed by
// position; every add answers the new item's position.
class IMenu {
public:
    // The text under which the menu appears as a sub-menu.
    virtual const char* GetName() = 0;
    // The key, when given, is shown after the text as "Ctrl+" and the key; the caller reacts
    // to it.
    virtual int AddItem(const char* text, const char* key) = 0;
    // Shows the action's name, follows its enabled state and runs it when chosen.
    virtual int AddAction(DataModel::Objects::IConstAction* action, bool owned, const char* key) = 0;
    virtual int AddSeparator() = 0;
    virtual int AddSubMenu(IMenu* subMenu, bool owned) = 0;
    // Removes every item; recursive also empties the sub-menus.
    virtual void Clear(bool recursive) = 0;
    // Stops following actions and sub-menus; the items stay.
    virtual void Disconnect(bool recursive) = 0;
    virtual int GetItemCount() = 0;
    virtual void SetItemChecked(int position, bool checked) = 0;
    virtual void SetItemEnabled(int position, bool enabled) = 0;
    // Notified when an item of the menu or of a sub-menu has run its action.
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    virtual Platform::HMENU GetSystemObject() = 0;
    virtual ~IMenu() = default;
};

} // namespace Zorvik::GUI
