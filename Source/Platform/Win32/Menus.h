#pragma once

#include "Platform/Win32/Types.h"

// Menus: native menus of items addressed by position or identifier, and the tracking of a
// popup menu, which a back-end's menu provider shows. Menus belong to no thread; only one
// thread at a time may change a menu.
namespace Platform {

using ULONG_PTR = std::uintptr_t;
using HBITMAP = struct HBITMAP__*;

inline constexpr UINT WM_MENUCOMMAND = 0x0126;

inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_CHECKMARKS = 0x0008;
inline constexpr UINT MIIM_DATA = 0x0020;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_BITMAP = 0x0080;
inline constexpr UINT MIIM_FTYPE = 0x0100;

inline constexpr UINT MFT_STRING = 0x0000;
inline constexpr UINT MFT_SEPARATOR = 0x0800;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = 0x0003;
inline constexpr UINT MFS_CHECKED = 0x0008;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;

inline constexpr DWORD MIM_STYLE = 0x00000010;
inline constexpr DWORD MNS_NOTIFYBYPOS = 0x08000000;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;

struct MENUINFO {
    DWORD cbSize = sizeof(MENUINFO);
    DWORD fMask = 0;
    DWORD dwStyle = 0;
    UINT cyMax = 0;
    HBRUSH hbrBack = nullptr;
    DWORD dwContextHelpID = 0;
    ULONG_PTR dwMenuData = 0;
};

struct MENUITEMINFO {
    UINT cbSize = sizeof(MENUITEMINFO);
    UINT fMask = 0;
    UINT fType = 0;
    UINT fState = 0;
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    HBITMAP hbmpChecked = nullptr;
    HBITMAP hbmpUnchecked = nullptr;
    ULONG_PTR dwItemData = 0;
    // In: the text (MIIM_STRING). Out: a buffer of cch bytes that receives it.
    char* dwTypeData = nullptr;
    UINT cch = 0;
    HBITMAP hbmpItem = nullptr;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its sub-menus.
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);
bool SetMenuInfo(HMENU menu, const MENUINFO* info);
bool GetMenuInfo(HMENU menu, MENUINFO* info);
// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);
// Inserts before the item (by position or identifier); a position at or past the end appends.
bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info);
bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* info);
bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info);
// Takes the item out; its sub-menu is not destroyed.
bool RemoveMenu(HMENU menu, UINT item, UINT flags);

// Shows the menu at the screen point for the owner and returns when it closes. A chosen item
// posts WM_MENUCOMMAND (its position, its menu) to the owner when its menu has
// MNS_NOTIFYBYPOS, else WM_COMMAND with its identifier. False when the menu was dismissed or
// could not be shown.
bool TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

} // namespace Platform
