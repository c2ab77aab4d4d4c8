#pragma once

#include "Platform/Backends/Headless/CHeadlessMenus.h"
#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/Menus.h"

#include <string>
#include <vector>

namespace ZorvikTest {

// A menu as one line: its items between " | ", a separator "-", a greyed item with a leading
// "~", a checked one with a trailing "*", a sub-menu's items after its name in braces.
inline std::string DescribeMenu(Platform::HMENU menu)
{
    std::string text;
    for (int position = 0; position < Platform::GetMenuItemCount(menu); ++position) {
        char buffer[256] = {};
        Platform::MENUITEMINFO info;
        info.fMask = Platform::MIIM_STRING | Platform::MIIM_STATE | Platform::MIIM_SUBMENU | Platform::MIIM_FTYPE;
        info.dwTypeData = buffer;
        info.cch = sizeof buffer;
        Platform::GetMenuItemInfo(menu, static_cast<Platform::UINT>(position), true, &info);
        text += position > 0 ? " | " : "";
        if ((info.fType & Platform::MFT_SEPARATOR) != 0) {
            text += "-";
            continue;
        }
        text += (info.fState & Platform::MFS_GRAYED) != 0 ? "~" : "";
        text += buffer;
        text += (info.fState & Platform::MFS_CHECKED) != 0 ? "*" : "";
        if (info.hSubMenu != nullptr)
            text += "{" + DescribeMenu(info.hSubMenu) + "}";
    }
    return text;
}

// Describes every popup menu shown, then hands it to the test driver's menus, which choose
// what the test asked for.
class CMenuSnapshots final : public Platform::IMenuProvider {
public:
    explicit CMenuSnapshots(Platform::Headless::CHeadlessMenus& menus) : m_menus(menus) { Platform::SetMenuProvider(this); }
    ~CMenuSnapshots() override { Platform::SetMenuProvider(&m_menus); }
    CMenuSnapshots(const CMenuSnapshots&) = delete;
    CMenuSnapshots& operator=(const CMenuSnapshots&) = delete;

    bool TrackPopupMenu(Platform::HMENU menu, Platform::POINT screenPoint, Platform::HWND owner, Platform::HMENU* chosenMenu,
                        int* chosenPosition) override
    {
        shown.push_back(DescribeMenu(menu));
        points.push_back(screenPoint);
        return m_menus.TrackPopupMenu(menu, screenPoint, owner, chosenMenu, chosenPosition);
    }

    std::vector<std::string> shown;
    std::vector<Platform::POINT> points;

private:
    Platform::Headless::CHeadlessMenus& m_menus;
};

} // namespace ZorvikTest
