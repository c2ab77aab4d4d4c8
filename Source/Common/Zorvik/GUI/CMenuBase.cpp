/*
 * Builds a system menu and runs the actions picked from it. The system menu is itself the list of
 * items: a record with the action or sub-menu hangs on an item as its item data and is found again
 * by position. SetSystemObject has to supply the menu before items are added. A pick arrives in
 * HandleMenuCommand, which goes from the item data to the record, executes the action and raises
 * the changed event of the menu that owns the item; parent menus listen to that event and raise
 * their own.
 */
#include "Zorvik/GUI/CMenuBase.h"

#include "Zorvik/DataModel/Objects/IConstAction.h"

#include "Platform/Win32/Menus.h"

namespace Zorvik::GUI {

using DataModel::Objects::IConstAction;

namespace {

// The mask tells the system which fields of the item structure to read. The sub-menu handle is
// read with SubMenuItemMask alone, so the other kinds of item can pass null for it.
constexpr Platform::UINT TextItemMask = Platform::MIIM_ID | Platform::MIIM_DATA | Platform::MIIM_STRING | Platform::MIIM_FTYPE;
constexpr Platform::UINT ActionItemMask = TextItemMask | Platform::MIIM_BITMAP;
constexpr Platform::UINT SubMenuItemMask = ActionItemMask | Platform::MIIM_SUBMENU;

} // namespace

CMenuBase::CItemData::CItemData(CMenuBase& owner, int position, IConstAction* action, bool actionOwned, IMenu* subMenu,
                                bool subMenuOwned)
    : m_action(action, actionOwned ? 1 : 0), m_subMenu(subMenu, subMenuOwned ? 1 : 0),
      m_enableCommand(this, &CItemData::OnActionEnableChanged), m_position(position), m_owner(owner)
{
    // The action reports to this record, which knows the item's position; a sub-menu reports
    // straight to the owner, which passes the change upwards.
    if (action != nullptr) {
        action->GetEnableChangedEvent()->Connect(&m_enableCommand);
        m_connected = true;
    }
    if (subMenu != nullptr) {
        subMenu->GetChangedEvent()->Connect(&owner.m_subMenuChangedCommand);
        m_connected = true;
    }
}

CMenuBase::CItemData::~CItemData()
{
    // Needs the action and sub-menu pointers to find the events, so it runs before they are let
    // go.
    Disconnect();
    m_subMenu.Set(nullptr, 1);
    m_action.Set(nullptr, 1);
}

void CMenuBase::CItemData::Disconnect()
{
    // Makes a second call harmless: the destructor disconnects again after CMenuBase::Disconnect
    // has done so.
    if (!m_connected)
        return;
    if (IConstAction* action = m_action.Get())
        action->GetEnableChangedEvent()->RemoveListener(&m_enableCommand);
    if (IMenu* subMenu = m_subMenu.Get())
        subMenu->GetChangedEvent()->RemoveListener(&m_owner.m_subMenuChangedCommand);
    m_connected = false;
}

void CMenuBase::CItemData::OnActionEnableChanged()
{
    // The command is connected just when there is an action, so the pointer is not null here.
    m_owner.SetItemEnabled(m_position, m_action.Get()->IsEnabled());
}

CMenuBase::CMenuBase(const char* name) : m_name(name != nullptr ? name : ""), m_subMenuChangedCommand(this, &CMenuBase::NotifyChanged) {}

CMenuBase::~CMenuBase()
{
    // The items go first because DestroyMenu also destroys the sub-menus still attached, and those
    // handles belong to their own menu objects.
    for (int position = GetItemCount() - 1; position >= 0; --position)
        RemoveItem(position);
    Platform::DestroyMenu(m_menu);
}

void CMenuBase::SetSystemObject(Platform::HMENU menu)
{
    // The menu belongs to this object from here on; the destructor destroys it.
    m_menu = menu;
    Platform::MENUINFO info;
    info.fMask = Platform::MIM_STYLE;
    // With this style the system reports a pick by item position and menu handle, which is what
    // HandleMenuCommand takes, and not by command ID.
    info.dwStyle = Platform::MNS_NOTIFYBYPOS;
    Platform::SetMenuInfo(m_menu, &info);
}

Core::CCharString CMenuBase::MakeItemText(const char* text, const char* key)
{
    Core::CCharString itemText;
    for (const char* at = text != nullptr ? text : ""; *at != '\0'; ++at) {
        // The system takes a single ampersand as the mark of an access key, so each one is doubled
        // to show as itself. The text "Cut & Paste" with the key "X" becomes "Cut && Paste", a tab
        // and "Ctrl+X".
        if (*at == '&')
            itemText.Append("&");
        const char character[2] = {*at, '\0'};
        itemText.Append(character);
    }
    if (key != nullptr && *key != '\0') {
        itemText.Append("\tCtrl+");
        itemText.Append(key);
    }
    return itemText;
}

int CMenuBase::Insert(Platform::UINT mask, const Core::CCharString* text, CItemData* record, Platform::HMENU subMenu)
{
    // Items are appended, so the position is the present count, the same number the callers gave
    // the record. The command ID is one higher and so never 0: a fourth item gets position 3 and
    // ID 4.
    const int position = GetItemCount();
    Platform::MENUITEMINFO info;
    info.fMask = mask;
    info.fType = Platform::MFT_STRING;
    info.wID = static_cast<Platform::UINT>(position + 1);
    info.dwItemData = reinterpret_cast<Platform::ULONG_PTR>(record);
    info.dwTypeData = text != nullptr ? const_cast<char*>(text->GetString()) : nullptr;
    info.hSubMenu = subMenu;
    if (!Platform::InsertMenuItem(m_menu, static_cast<Platform::UINT>(position), true, &info)) {
        // The record was made for this item and has no other holder. Deleting it also disconnects
        // it and lets go of the action or sub-menu, so the caller must not count on an owned one
        // after -1.
        delete record;
        return -1;
    }
    return position;
}

int CMenuBase::AddItem(const char* text, const char* key)
{
    const Core::CCharString itemText = MakeItemText(text, key);
    // The record has no action, but a pick of the item still raises the changed event and returns
    // its position.
    return Insert(TextItemMask, &itemText, new CItemData(*this, GetItemCount(), nullptr, false, nullptr, false), nullptr);
}

// The key is accepted and not shown: action items show no shortcut.
int CMenuBase::AddAction(IConstAction* action, bool owned, const char* /*key*/)
{
    if (action == nullptr)
        return -1;
    const Core::CCharString itemText = MakeItemText(action->GetInfo().GetName(), nullptr);
    const int position =
        Insert(ActionItemMask, &itemText, new CItemData(*this, GetItemCount(), action, owned, nullptr, false), nullptr);
    // The event reports later changes only, so the action's present state is copied once here.
    if (position >= 0)
        SetItemEnabled(position, action->IsEnabled());
    return position;
}

int CMenuBase::AddSeparator()
{
    const int position = GetItemCount();
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_FTYPE | Platform::MIIM_DATA;
    info.fType = Platform::MFT_SEPARATOR;
    return Platform::InsertMenuItem(m_menu, static_cast<Platform::UINT>(position), true, &info) ? position : -1;
}

int CMenuBase::AddSubMenu(IMenu* subMenu, bool owned)
{
    if (subMenu == nullptr)
        return -1;
    const Core::CCharString itemText = MakeItemText(subMenu->GetName(), nullptr);
    return Insert(SubMenuItemMask, &itemText, new CItemData(*this, GetItemCount(), nullptr, false, subMenu, owned),
                  subMenu->GetSystemObject());
}

CMenuBase::CItemData* CMenuBase::GetRecord(int position) const
{
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_DATA;
    if (!Platform::GetMenuItemInfo(m_menu, static_cast<Platform::UINT>(position), true, &info))
        return nullptr;
    return reinterpret_cast<CItemData*>(info.dwItemData);
}

void CMenuBase::RemoveItem(int position)
{
    // The system knows nothing of the record behind the item data, so it is deleted here, while
    // the item can still be asked for it.
    delete GetRecord(position);
    // RemoveMenu, unlike DeleteMenu, detaches a sub-menu without destroying its handle.
    Platform::RemoveMenu(m_menu, static_cast<Platform::UINT>(position), Platform::MF_BYPOSITION);
}

// Every item goes, separators too, so a menu rebuilt at each opening does not grow.
void CMenuBase::Clear(bool recursive)
{
    // Runs backwards, since removing an item moves down those after it: of three items, 2, 1 and 0
    // go in turn.
    for (int position = GetItemCount() - 1; position >= 0; --position) {
        // The sub-menu is cleared before its record is deleted, as the record may own it.
        if (CItemData* record = GetRecord(position); record != nullptr && recursive && record->GetSubMenu() != nullptr)
            record->GetSubMenu()->Clear(true);
        RemoveItem(position);
    }
}

void CMenuBase::Disconnect(bool recursive)
{
    for (int position = GetItemCount() - 1; position >= 0; --position) {
        CItemData* record = GetRecord(position);
        if (record == nullptr)
            continue;
        if (recursive && record->GetSubMenu() != nullptr)
            record->GetSubMenu()->Disconnect(true);
        record->Disconnect();
    }
}

int CMenuBase::GetItemCount()
{
    const int count = Platform::GetMenuItemCount(m_menu);
    // The system answers -1 on failure; as 0 it makes the loops over the items do nothing.
    return count > 0 ? count : 0;
}

void CMenuBase::SetItemChecked(int position, bool checked)
{
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_STATE;
    if (!Platform::GetMenuItemInfo(m_menu, static_cast<Platform::UINT>(position), true, &info))
        return;
    // The state is written back as a whole, so it is read first and one bit is changed, which
    // keeps a grayed item grayed. A position with no item is ignored.
    info.fState = checked ? info.fState | Platform::MFS_CHECKED : info.fState & ~Platform::MFS_CHECKED;
    Platform::SetMenuItemInfo(m_menu, static_cast<Platform::UINT>(position), true, &info);
}

void CMenuBase::SetItemEnabled(int position, bool enabled)
{
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_STATE;
    if (!Platform::GetMenuItemInfo(m_menu, static_cast<Platform::UINT>(position), true, &info))
        return;
    // Changes the gray bit alone, so the check mark survives.
    info.fState = enabled ? info.fState & ~Platform::MFS_GRAYED : info.fState | Platform::MFS_GRAYED;
    Platform::SetMenuItemInfo(m_menu, static_cast<Platform::UINT>(position), true, &info);
}

bool CMenuBase::NotifyChanged()
{
    m_changedEvent.Notify();
    return true;
}

int CMenuBase::HandleMenuCommand(Platform::WPARAM position, Platform::LPARAM menu)
{
    Platform::MENUITEMINFO info;
    info.fMask = Platform::MIIM_DATA;
    // The handle passed in is asked, not m_menu, because the pick may come from a sub-menu. An
    // item without data gives -1.
    if (!Platform::GetMenuItemInfo(reinterpret_cast<Platform::HMENU>(menu), static_cast<Platform::UINT>(position), true,
                                   &info)
        || info.dwItemData == 0)
        return -1;
    auto* record = reinterpret_cast<CItemData*>(info.dwItemData);
    // Item data that doesn't carry the tag is not treated as a record of this class.
    if (record->tag != CItemData::Tag)
        return -1;
    if (IConstAction* action = record->GetAction())
        action->Execute();
    record->GetOwner().NotifyChanged();
    return static_cast<int>(position);
}

} // namespace Zorvik::GUI
