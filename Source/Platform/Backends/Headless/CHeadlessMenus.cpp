/*
 * Plays back menu choices without a window: each popup is copied into a record, then a queued path
 * of positions is followed through the live menu handles to the chosen item. The mutex covers the
 * record and the queue, but not the walk, which works on the path already taken out.
 */
#include "Platform/Backends/Headless/CHeadlessMenus.h"

#include "Platform/Win32/Menus.h"

namespace Platform::Headless {

namespace {

// The item texts and check marks of a popup as it is shown.
void ReadItems(HMENU menu, CHeadlessMenus::CShown& shown)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE;
        char buffer[256] = {};
        info.dwTypeData = buffer;
        info.cch = sizeof buffer;
        GetMenuItemInfo(menu, static_cast<UINT>(position), true, &info);
        shown.items.emplace_back((info.fType & MFT_SEPARATOR) != 0 ? "-" : buffer);
        shown.checked.push_back((info.fState & MFS_CHECKED) != 0);
    }
}

} // namespace

bool CHeadlessMenus::TrackPopupMenu(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition)
{
    std::vector<int> path;
    {
        std::lock_guard lock(m_mutex);
        CShown shown{owner, screenPoint, {}, {}, menu};
        ReadItems(menu, shown);
        // Recorded before the queue is looked at, so a popup that ends up dismissed is in the
        // record too.
        m_shown.push_back(std::move(shown));
        if (m_paths.empty())
            return false;
        path = std::move(m_paths.front());
        m_paths.pop_front();
    }
    // Path {2, 0} enters the sub-menu at position 2 of the popup, then chooses item 0 of that
    // sub-menu.
    HMENU current = menu;
    for (std::size_t step = 0; step < path.size(); ++step) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
        if (path[step] < 0 || !GetMenuItemInfo(current, static_cast<UINT>(path[step]), true, &info))
            return false;
        if ((info.fType & MFT_SEPARATOR) != 0 || (info.fState & MFS_DISABLED) != 0)
            return false;
        const bool last = step + 1 == path.size();
        // The last step needs an item without a sub-menu, each earlier one an item with a sub-menu
        // to go down into.
        if (last != (info.hSubMenu == nullptr))
            return false;
        if (last) {
            *chosenMenu = current;
            *chosenPosition = path[step];
            return true;
        }
        current = info.hSubMenu;
    }
    // Reached only with an empty path, which is what AddDismissal queues.
    return false;
}

void CHeadlessMenus::AddChoice(std::vector<int> path)
{
    std::lock_guard lock(m_mutex);
    m_paths.push_back(std::move(path));
}

void CHeadlessMenus::AddDismissal()
{
    std::lock_guard lock(m_mutex);
    m_paths.emplace_back();
}

std::vector<CHeadlessMenus::CShown> CHeadlessMenus::GetShown()
{
    std::lock_guard lock(m_mutex);
    return m_shown;
}

} // namespace Platform::Headless
