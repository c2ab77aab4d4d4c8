/*
 * Keeps menus in a slot table and gives out handles that are checked on use. The functions that
 * read or change a menu go through CMenuTable::Access, which runs their action under the table's
 * single mutex. TrackPopupMenu calls the menu provider with no lock held, since the provider reads
 * the menu through these same functions, then looks up the chosen item and posts the result to the
 * owner. Items hold their sub-menus as plain handles, which only DestroyMenu follows.
 */
#include "Platform/Win32/Menus.h"

#include "Platform/System/TGenerationSlots.h"
#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/LastError.h"
#include "Platform/Win32/Messages.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

namespace {

struct CMenuItem {
    UINT type = MFT_STRING;
    UINT state = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    ULONG_PTR data = 0;
    std::string text;
    HBITMAP bitmap = nullptr;
};

struct CMenu {
    DWORD style = 0;
    std::vector<CMenuItem> items;
};

// Handles carry a slot's index and generation, as windows do, so a destroyed menu is never
// found through its old handle.
class CMenuTable {
public:
    static CMenuTable& GetInstance()
    {
        static CMenuTable table;
        return table;
    }

    HMENU Add()
    {
        std::lock_guard lock(m_mutex);
        const std::uint32_t index = m_slots.Add(std::make_unique<CMenu>());
        // The generation is the high half and the index plus one the low half, so no handle is
        // null: slot 0 of generation 3 becomes 0x0000000300000001.
        const std::uint64_t value = (std::uint64_t{m_slots.GetGeneration(index)} << 32) | (index + 1);
        return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(value));
    }

    // Runs the action on the menu under the table's lock; false when the handle is no menu.
    template <class F>
    bool Access(HMENU menu, F&& action)
    {
        // The action must not call a menu function or keep the reference: the mutex is not
        // recursive, and the menu may go once the lock is released.
        std::lock_guard lock(m_mutex);
        CMenu* found = Find(menu);
        if (found == nullptr)
            return false;
        action(*found);
        return true;
    }

    // Hands the menu to the caller, so it is freed outside the lock and DestroyMenu can take the
    // lock again for the sub-menus.
    std::unique_ptr<CMenu> Remove(HMENU menu)
    {
        std::lock_guard lock(m_mutex);
        const auto value = reinterpret_cast<std::uintptr_t>(menu);
        if ((value & 0xFFFFFFFFu) == 0)
            return nullptr;
        return m_slots.Remove((value & 0xFFFFFFFFu) - 1, value >> 32);
    }

private:
    CMenu* Find(HMENU menu)
    {
        const auto value = reinterpret_cast<std::uintptr_t>(menu);
        // Add never gives out a zero low half; without this test, subtracting one would wrap
        // round.
        if ((value & 0xFFFFFFFFu) == 0)
            return nullptr;
        return m_slots.Find((value & 0xFFFFFFFFu) - 1, value >> 32);
    }

    std::mutex m_mutex;
    TGenerationSlots<CMenu> m_slots;
};

CMenuTable& Menus()
{
    return CMenuTable::GetInstance();
}

// Constant-initialised before any static initialiser runs, so a back-end's registration at
// start-up is not overwritten, whatever the order of the initialisers.
std::atomic<IMenuProvider*> menuProvider{nullptr};
std::atomic<IMenuProvider*> defaultMenuProvider{nullptr};

// The index of the item, or -1.
int FindItem(const CMenu& menu, UINT item, bool byPosition)
{
    if (byPosition)
        return item < menu.items.size() ? static_cast<int>(item) : -1;
    // Searches this menu alone, not its sub-menus, and the first of several equal identifiers
    // wins. Items that open a sub-menu can be found by position only.
    for (std::size_t index = 0; index < menu.items.size(); ++index)
        if (menu.items[index].id == item && menu.items[index].subMenu == nullptr)
            return static_cast<int>(index);
    return -1;
}

// Copies the fields named in the mask and leaves the others, so a new item keeps its defaults and
// an existing one its values.
void Apply(CMenuItem& item, const MENUITEMINFO& info)
{
    if ((info.fMask & MIIM_FTYPE) != 0)
        item.type = info.fType;
    if ((info.fMask & MIIM_STATE) != 0)
        item.state = info.fState;
    if ((info.fMask & MIIM_ID) != 0)
        item.id = info.wID;
    if ((info.fMask & MIIM_SUBMENU) != 0)
        item.subMenu = info.hSubMenu;
    if ((info.fMask & MIIM_DATA) != 0)
        item.data = info.dwItemData;
    if ((info.fMask & MIIM_STRING) != 0)
        item.text = info.dwTypeData != nullptr ? info.dwTypeData : "";
    if ((info.fMask & MIIM_BITMAP) != 0)
        item.bitmap = info.hbmpItem;
}

void Read(const CMenuItem& item, MENUITEMINFO& info)
{
    if ((info.fMask & MIIM_FTYPE) != 0)
        info.fType = item.type;
    if ((info.fMask & MIIM_STATE) != 0)
        info.fState = item.state;
    if ((info.fMask & MIIM_ID) != 0)
        info.wID = item.id;
    if ((info.fMask & MIIM_SUBMENU) != 0)
        info.hSubMenu = item.subMenu;
    if ((info.fMask & MIIM_DATA) != 0)
        info.dwItemData = item.data;
    if ((info.fMask & MIIM_BITMAP) != 0)
        info.hbmpItem = item.bitmap;
    if ((info.fMask & MIIM_STRING) != 0) {
        // The copy is cut to leave room for the terminator, but cch answers the full length:
        // "Open" into a buffer of 3 gives "Op" and cch 4. A first call with a null buffer thus
        // tells the size needed, less the terminator.
        if (info.dwTypeData != nullptr && info.cch > 0) {
            const std::size_t count = std::min<std::size_t>(item.text.size(), info.cch - 1);
            std::memcpy(info.dwTypeData, item.text.data(), count);
            info.dwTypeData[count] = '\0';
        }
        info.cch = static_cast<UINT>(item.text.size());
    }
}

bool Fail()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

} // namespace

void SetMenuProvider(IMenuProvider* provider)
{
    menuProvider.store(provider);
}

void RegisterDefaultMenuProvider(IMenuProvider* provider)
{
    defaultMenuProvider.store(provider);
}

IMenuProvider* GetMenuProvider()
{
    IMenuProvider* provider = menuProvider.load();
    return provider != nullptr ? provider : defaultMenuProvider.load();
}

HMENU CreateMenu()
{
    return Menus().Add();
}

HMENU CreatePopupMenu()
{
    return Menus().Add();
}

bool DestroyMenu(HMENU menu)
{
    // The menu leaves the table before its sub-menus are followed, so the recursion ends even
    // where a menu is reached from itself: the second removal finds nothing.
    std::unique_ptr<CMenu> removed = Menus().Remove(menu);
    if (removed == nullptr)
        return Fail();
    for (const CMenuItem& item : removed->items)
        if (item.subMenu != nullptr)
            DestroyMenu(item.subMenu);
    return true;
}

bool IsMenu(HMENU menu)
{
    return Menus().Access(menu, [](CMenu&) {});
}

bool SetMenuInfo(HMENU menu, const MENUINFO* info)
{
    if (info == nullptr)
        return Fail();
    return Menus().Access(menu, [&](CMenu& found) {
        if ((info->fMask & MIM_STYLE) != 0)
            found.style = info->dwStyle;
    }) || Fail();
}

bool GetMenuInfo(HMENU menu, MENUINFO* info)
{
    if (info == nullptr)
        return Fail();
    return Menus().Access(menu, [&](CMenu& found) {
        if ((info->fMask & MIM_STYLE) != 0)
            info->dwStyle = found.style;
    }) || Fail();
}

int GetMenuItemCount(HMENU menu)
{
    int count = -1;
    Menus().Access(menu, [&](CMenu& found) { count = static_cast<int>(found.items.size()); });
    return count;
}

bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info)
{
    if (info == nullptr)
        return Fail();
    return Menus().Access(menu, [&](CMenu& found) {
        int at = FindItem(found, item, byPosition);
        // Nothing found means append, for an unknown identifier as well as for a position past the
        // end.
        if (at < 0)
            at = static_cast<int>(found.items.size());
        CMenuItem added;
        Apply(added, *info);
        found.items.insert(found.items.begin() + at, std::move(added));
    }) || Fail();
}

bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* info)
{
    // Set inside the action, so a null info, a bad handle and a missing item end in the same
    // failure.
    bool found = false;
    if (info != nullptr)
        Menus().Access(menu, [&](CMenu& target) {
            const int at = FindItem(target, item, byPosition);
            if (at >= 0) {
                Read(target.items[static_cast<std::size_t>(at)], *info);
                found = true;
            }
        });
    return found || Fail();
}

bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info)
{
    bool found = false;
    if (info != nullptr)
        Menus().Access(menu, [&](CMenu& target) {
            const int at = FindItem(target, item, byPosition);
            if (at >= 0) {
                Apply(target.items[static_cast<std::size_t>(at)], *info);
                found = true;
            }
        });
    return found || Fail();
}

bool RemoveMenu(HMENU menu, UINT item, UINT flags)
{
    bool found = false;
    Menus().Access(menu, [&](CMenu& target) {
        const int at = FindItem(target, item, (flags & MF_BYPOSITION) != 0);
        if (at >= 0) {
            target.items.erase(target.items.begin() + at);
            found = true;
        }
    });
    return found || Fail();
}

bool TrackPopupMenu(HMENU menu, UINT /*flags*/, int x, int y, int /*reserved*/, HWND owner, const RECT* /*rect*/)
{
    IMenuProvider* provider = GetMenuProvider();
    if (provider == nullptr || !IsMenu(menu))
        return false;
    HMENU chosenMenu = nullptr;
    int position = -1;
    if (!provider->TrackPopupMenu(menu, POINT{x, y}, owner, &chosenMenu, &position))
        return false;
    MENUINFO info;
    info.fMask = MIM_STYLE;
    MENUITEMINFO item;
    item.fMask = MIIM_ID;
    // Looked up only after the provider returns, so a menu destroyed while it was shown gives
    // false and posts nothing.
    if (!GetMenuInfo(chosenMenu, &info) || !GetMenuItemInfo(chosenMenu, static_cast<UINT>(position), true, &item))
        return false;
    // The style of the menu that holds the item counts, not that of the popup shown. Choosing
    // position 2 with identifier 40 posts 2 and the menu's handle here, or 40 with WM_COMMAND
    // below. Both are posted, not sent, so this function does not wait for the owner to handle
    // them.
    if ((info.dwStyle & MNS_NOTIFYBYPOS) != 0)
        return PostMessage(owner, WM_MENUCOMMAND, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(chosenMenu));
    return PostMessage(owner, WM_COMMAND, item.wID, 0);
}

} // namespace Platform
