#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/IMenu.h"

#include <cstdint>

namespace Zorvik::GUI {

// A menu over one native menu, which reports a chosen item by its position (MNS_NOTIFYBYPOS).
// Each text, action and sub-menu item carries a record in its item data; separators carry none.
class CMenuBase : public virtual IMenu {
public:
    // The record of one item, stored in the native item's data.
    class CItemData {
    public:
        // "ItmD": marks item data as such a record.
        static constexpr std::uint32_t Tag = 0x49746D44;

        CItemData(CMenuBase& owner, int position, DataModel::Objects::IConstAction* action, bool actionOwned,
                  IMenu* subMenu, bool subMenuOwned);
        // Disconnects, then deletes the action and the sub-menu it owns.
        ~CItemData();
        CItemData(const CItemData&) = delete;
        CItemData& operator=(const CItemData&) = delete;

        void Disconnect();
        DataModel::Objects::IConstAction* GetAction() const { return m_action.Get(); }
        IMenu* GetSubMenu() const { return m_subMenu.Get(); }
        CMenuBase& GetOwner() const { return m_owner; }

        const std::uint32_t tag = Tag;

    private:
        void OnActionEnableChanged();

        Core::TOwnership<DataModel::Objects::IConstAction> m_action;
        Core::TOwnership<IMenu> m_subMenu;
        Core::TCommand<CItemData, void> m_enableCommand;
        int m_position;
        CMenuBase& m_owner;
        bool m_connected = false;
    };

    // The menu is made by the derived class (SetSystemObject).
    explicit CMenuBase(const char* name);
    // Destroys the records and the native menu.
    ~CMenuBase() override;
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;

    const char* GetName() override { return m_name.GetString(); }
    int AddItem(const char* text, const char* key) override;
    int AddAction(DataModel::Objects::IConstAction* action, bool owned, const char* key) override;
    int AddSeparator() override;
    int AddSubMenu(IMenu* subMenu, bool owned) override;
    void Clear(bool recursive) override;
    void Disconnect(bool recursive) override;
    int GetItemCount() override;
    void SetItemChecked(int position, bool checked) override;
    void SetItemEnabled(int position, bool enabled) override;
    Core::IEventProvider* GetChangedEvent() override { return &m_changedEvent; }
    Platform::HMENU GetSystemObject() override { return m_menu; }

    // A WM_MENUCOMMAND (the item's position, its menu): runs the item's action and notifies its
    // menu's change event; answers the position, or -1 for an item without a record.
    static int HandleMenuCommand(Platform::WPARAM position, Platform::LPARAM menu);

protected:
    // Takes the new menu and gives it the notify-by-position style.
    void SetSystemObject(Platform::HMENU menu);

private:
    // The text with every "&" doubled, so no character becomes a mnemonic.
    static Core::CCharString MakeItemText(const char* text, const char* key);
    int Insert(Platform::UINT mask, const Core::CCharString* text, CItemData* record, Platform::HMENU subMenu);
    CItemData* GetRecord(int position) const;
    void RemoveItem(int position);
    // Notifies the change event; what a sub-menu's change runs.
    bool NotifyChanged();

    Core::CEventProvider m_changedEvent;
    Platform::HMENU m_menu = nullptr;
    Core::CCharString m_name;
    Core::TCommand<CMenuBase> m_subMenuChangedCommand;
};

} // namespace Zorvik::GUI
