#pragma once

#include "Platform/Win32/IMenuProvider.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Headless {

// Popup menus for tests: each menu shown is recorded, then it follows the next path the test
// gave (positions from the popup down through its sub-menus, the last naming the item chosen)
// or is dismissed. A path that meets a separator, a disabled item, a sub-menu at its end or no
// item at all dismisses the menu, as a user could choose none of those.
class CHeadlessMenus final : public IMenuProvider {
public:
    struct CShown {
        HWND owner;
        POINT point;
        // The popup's item texts; a separator is "-".
        std::vector<std::string> items;
        // Which of them carry a check mark.
        std::vector<bool> checked;
        // For the test to look into while the menu lives.
        HMENU menu;
    };

    bool TrackPopupMenu(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition) override;

    void AddChoice(std::vector<int> path);
    void AddDismissal();
    std::vector<CShown> GetShown();

private:
    std::mutex m_mutex;
    std::deque<std::vector<int>> m_paths;
    std::vector<CShown> m_shown;
};

} // namespace Platform::Headless
