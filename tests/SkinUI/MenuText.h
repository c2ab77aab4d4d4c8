#pragma once

#include "Platform/Win32/Menus.h"

#include <string>

// A native menu's items as text: "-" for a separator, "*" after a checked item, a sub-menu's
// items in brackets after its title.
inline std::string DescribeMenu(Platform::HMENU menu)
{
    std::string text;
    for (int position = 0; position < Platform::GetMenuItemCount(menu); ++position) {
        char buffer[64] = {};
        Platform::MENUITEMINFO info;
        info.fMask = Platform::MIIM_STRING | Platform::MIIM_STATE | Platform::MIIM_SUBMENU;
        info.dwTypeData = buffer;
        info.cch = sizeof buffer;
        Platform::GetMenuItemInfo(menu, static_cast<Platform::UINT>(position), true, &info);
        text += position > 0 ? " " : "";
        text += buffer[0] != '\0' ? buffer : "-";
        text += (info.fState & Platform::MFS_CHECKED) != 0 ? "*" : "";
        if (info.hSubMenu != nullptr)
            text += "[" + DescribeMenu(info.hSubMenu) + "]";
    }
    return text;
}
