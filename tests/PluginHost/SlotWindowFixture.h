#pragma once

#include "LoadPluginActionFixture.h"
#include "PluginEditor/MenuSnapshots.h"

#include "Zorvik/GUI/CGenericWindow.h"
#include "Zorvik/GUI/CPopupMenu.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Menus.h"

#include <string>
#include <vector>

namespace PluginHostTests {

// The slot in a skin window at (100, 100) of 400 x 300. The driver answers the menus, dialogs
// and boxes; every menu shown is kept as one line (ZorvikTest::DescribeMenu).
class CSlotWindowFixture : public CLoadPluginActionFixture {
protected:
    CSlotWindowFixture()
    {
        skinWindow.SetPosition(Zorvik::Core::C2DPoint(100, 100));
        skinWindow.SetSize(Zorvik::Core::C2DSize(400, 300));
        skinWindow.Create(nullptr);
        skinWindow.Show(true);
        PublishSkinWidget(skinWindow);
    }
    // Windows the slot made go before the display they live on.
    ~CSlotWindowFixture() override
    {
        if (action != nullptr)
            action->Disconnect();
    }

    // Opens the slot's menu with the pointer at the point and chooses the entry at the path
    // (positions from the menu down through its sub-menus); an empty path dismisses the menu.
    // Answers the menu as it was shown.
    std::string Open(const std::vector<int>& path = {}, int x = 150, int y = 120)
    {
        driver.MoveMouse(x, y);
        if (path.empty())
            driver.GetMenus().AddDismissal();
        else
            driver.GetMenus().AddChoice(path);
        const std::size_t before = snapshots.shown.size();
        EXPECT_TRUE(action->Execute());
        driver.PumpUntilIdle();
        return snapshots.shown.size() > before ? snapshots.shown[before] : "(no menu)";
    }
    // Opens the menu and chooses the entry of those labels, from the menu down.
    std::string Choose(const std::vector<std::string>& labels) { return Open(PathTo(labels)); }

    // The positions of the labels in the menu as it would show now.
    std::vector<int> PathTo(const std::vector<std::string>& labels)
    {
        Zorvik::GUI::CPopupMenu menu;
        action->BuildMenu(menu);
        std::vector<int> path;
        Platform::HMENU at = menu.GetSystemObject();
        for (const std::string& label : labels) {
            const int position = Find(at, label);
            EXPECT_NE(position, -1) << label;
            if (position == -1)
                return {};
            path.push_back(position);
            Platform::MENUITEMINFO info;
            info.fMask = Platform::MIIM_SUBMENU;
            Platform::GetMenuItemInfo(at, static_cast<Platform::UINT>(position), true, &info);
            at = info.hSubMenu;
        }
        return path;
    }

    Platform::Headless::CHeadlessDriver driver;
    Zorvik::GUI::CGenericWindow skinWindow;
    ZorvikTest::CMenuSnapshots snapshots{driver.GetMenus()};

private:
    static int Find(Platform::HMENU menu, const std::string& label)
    {
        for (int position = 0; menu != nullptr && position < Platform::GetMenuItemCount(menu); ++position) {
            char text[256] = {};
            Platform::MENUITEMINFO info;
            info.fMask = Platform::MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            Platform::GetMenuItemInfo(menu, static_cast<Platform::UINT>(position), true, &info);
            if (label == text)
                return position;
        }
        return -1;
    }
};

// The entry of a sub-menu with its items, as a menu line shows it ("~" and "*" included); ""
// when the line has no such sub-menu.
inline std::string SubMenuOf(const std::string& line, const std::string& name)
{
    for (std::size_t start = line.find(name); start != std::string::npos; start = line.find(name, start + 1)) {
        std::size_t brace = start + name.size();
        if (brace < line.size() && line[brace] == '*')
            ++brace;
        if (brace >= line.size() || line[brace] != '{')
            continue;
        if (start > 0 && line[start - 1] == '~')
            --start;
        int depth = 0;
        for (std::size_t at = brace; at < line.size(); ++at) {
            depth += line[at] == '{' ? 1 : line[at] == '}' ? -1 : 0;
            if (depth == 0)
                return line.substr(start, at + 1 - start);
        }
    }
    return "";
}

} // namespace PluginHostTests
