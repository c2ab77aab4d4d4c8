/*
 * Draws popup menus in windows of the program's own, one for each open level, and turns mouse and
 * key messages into a chosen menu handle and position. Track opens the root level, gives it
 * capture and focus and runs a modal loop; the levels pass their input back to the tracker, which
 * opens, closes and highlights levels until m_done is set. The levels form a stack, with the root
 * at index 0 and each later one the sub-menu of the one before. A tracker serves one Track call,
 * as m_done and the choice are not reset.
 */
#include "Platform/Backends/X11/CDrawnMenus.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Menus.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

constexpr int CheckColumn = 22;
constexpr int ArrowColumn = 18;
constexpr int ShortcutGap = 24;

// Reads the menu once and lays its items out from y = 3 down: an item, a separator and an item get
// the tops 3, 25 and 34. Painting and hit testing both use these tops.
std::vector<CDrawnMenuLevel::CItem> ReadItems(HMENU menu)
{
    std::vector<CDrawnMenuLevel::CItem> items;
    const int count = GetMenuItemCount(menu);
    int top = 3;
    for (int position = 0; position < count; ++position) {
        char buffer[512] = {};
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = sizeof buffer;
        GetMenuItemInfo(menu, static_cast<UINT>(position), true, &info);
        CDrawnMenuLevel::CItem item;
        item.separator = (info.fType & MFT_SEPARATOR) != 0;
        item.enabled = (info.fState & MFS_GRAYED) == 0;
        item.checked = (info.fState & MFS_CHECKED) != 0;
        item.subMenu = info.hSubMenu;
        // "&&" shows one ampersand; a lone "&" marks a mnemonic, which is not underlined here.
        std::string text;
        for (const char* at = buffer; *at != '\0'; ++at) {
            if (*at == '&' && at[1] == '&')
                ++at;
            else if (*at == '&')
                continue;
            text += *at;
        }
        // The first tab splits label from shortcut, as in "Open\tCtrl+O". Without a tab the
        // position is npos and the label is the whole text.
        const std::size_t tab = text.find('\t');
        item.label = text.substr(0, tab);
        if (tab != std::string::npos)
            item.shortcut = text.substr(tab + 1);
        item.top = top;
        item.height = item.separator ? CDrawnMenuLevel::SeparatorHeight : CDrawnMenuLevel::ItemHeight;
        top += item.height;
        items.push_back(std::move(item));
    }
    return items;
}

bool CanChoose(const CDrawnMenuLevel::CItem& item)
{
    return !item.separator && item.enabled;
}

} // namespace

CDrawnMenuLevel::CDrawnMenuLevel(CDrawnMenuTracker& tracker, HMENU menu)
    : m_tracker(tracker), m_menu(menu), m_items(ReadItems(menu))
{
}

// Sizes the window to its widest label and shortcut. They are measured on a scratch surface of one
// pixel, because the window does not exist yet.
bool CDrawnMenuLevel::Open(HWND owner, POINT screenPoint)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    double labels = 60;
    double shortcuts = 0;
    for (const CItem& item : m_items) {
        labels = std::max(labels, MeasureText(measure, item.label));
        shortcuts = std::max(shortcuts, MeasureText(measure, item.shortcut));
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    // Labels 100 wide and shortcuts 40 wide give 22 + 100 + 24 + 40 + 18 + 2 = 206. Without any
    // shortcut the gap is left out as well.
    const int width = CheckColumn + static_cast<int>(labels) + (shortcuts > 0 ? ShortcutGap + static_cast<int>(shortcuts) : 0)
                      + ArrowColumn + 2;
    const int height = (m_items.empty() ? 3 : m_items.back().top + m_items.back().height) + 3;
    // Kept on the screen: a menu near the right or bottom edge opens to the other side.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // A menu 206 wide at x 1800 on a screen 1920 wide moves left to 1714; one wider than the
    // screen starts at 0.
    const int x = screenPoint.x + width > screenWidth ? std::max(0, screenWidth - width) : screenPoint.x;
    const int y = screenPoint.y + height > screenHeight ? std::max(0, screenHeight - height) : screenPoint.y;
    return Create(owner, WS_POPUP | WS_BORDER | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, x, y, width + 2,
                  height + 2, "");
}

void CDrawnMenuLevel::SetHighlight(int index)
{
    if (index == m_highlight)
        return;
    m_highlight = index;
    Redraw();
}

// Separators and disabled items are found too, so callers that choose must check the item
// themselves. The strips above the first and below the last item give -1.
int CDrawnMenuLevel::FindItem(POINT point) const
{
    RECT client;
    GetClientRect(GetWindow(), &client);
    if (point.x < 0 || point.x >= client.right)
        return -1;
    for (std::size_t index = 0; index < m_items.size(); ++index)
        if (point.y >= m_items[index].top && point.y < m_items[index].top + m_items[index].height)
            return static_cast<int>(index);
    return -1;
}

// Wraps at both ends: with 5 items, up from item 0 gives (0 - 1 + 5) % 5 = 4. With no highlight
// yet, down starts at the first item and up at the last. Each item is tried at most once, so a
// menu with nothing to choose ends the loop and keeps its highlight.
void CDrawnMenuLevel::Step(int direction)
{
    const int count = static_cast<int>(m_items.size());
    int index = m_highlight;
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
        if (CanChoose(m_items[static_cast<std::size_t>(index)])) {
            SetHighlight(index);
            return;
        }
    }
}

void CDrawnMenuLevel::Paint(cairo_t* context, int width, int /*height*/)
{
    SetColor(context, COLOR_WINDOW);
    cairo_paint(context);
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        const CItem& item = m_items[index];
        if (item.separator) {
            cairo_set_source_rgb(context, 0.75, 0.75, 0.75);
            cairo_rectangle(context, 4, item.top + item.height / 2, width - 8, 1);
            cairo_fill(context);
            continue;
        }
        // The mouse can highlight a disabled item, which then keeps its grey text and gets no bar.
        const bool highlighted = static_cast<int>(index) == m_highlight && item.enabled;
        if (highlighted) {
            SetColor(context, COLOR_HIGHLIGHT);
            cairo_rectangle(context, 1, item.top, width - 2, item.height);
            cairo_fill(context);
        }
        // This colour also serves the check mark and the sub-menu arrow below.
        if (!item.enabled)
            cairo_set_source_rgb(context, 0.6, 0.6, 0.6);
        else
            SetColor(context, highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        const double baseline = item.top + item.height / 2.0 + FontSize / 2 - 2;
        if (item.checked) {
            cairo_move_to(context, 6, item.top + item.height / 2.0);
            cairo_line_to(context, 10, item.top + item.height / 2.0 + 4);
            cairo_line_to(context, 16, item.top + item.height / 2.0 - 5);
            cairo_set_line_width(context, 2);
            cairo_stroke(context);
        }
        DrawText(context, item.label, CheckColumn, baseline);
        // Ends where the arrow column begins, so shortcuts line up on the right whether or not an
        // item has an arrow.
        if (!item.shortcut.empty())
            DrawText(context, item.shortcut, width - ArrowColumn - MeasureText(context, item.shortcut), baseline);
        if (item.subMenu != nullptr) {
            const double middle = item.top + item.height / 2.0;
            cairo_move_to(context, width - 12, middle - 4);
            cairo_line_to(context, width - 7, middle);
            cairo_line_to(context, width - 12, middle + 4);
            cairo_close_path(context);
            cairo_fill(context);
        }
    }
}

bool CDrawnMenuLevel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        POINT point = PointOfMessage(lParam);
        // The root holds the capture, so its messages can carry points over another level or
        // outside them all. Screen coordinates let the tracker compare them with every level.
        ClientToScreen(GetWindow(), &point);
        m_tracker.OnMouse(message, point);
        return true;
    }
    case WM_KEYDOWN:
        m_tracker.OnKey(wParam);
        return true;
    case WM_MOUSEACTIVATE:
        // A click in the menu must not activate its window.
        result = MA_NOACTIVATE;
        return true;
    default:
        return false;
    }
}

// Returns false and leaves the outputs alone when the thread has no display connection, the root
// window cannot be opened or nothing was chosen.
bool CDrawnMenuTracker::Track(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition)
{
    if (!CX11Display::GetInstance().IsThreadConnected())
        return false;
    m_owner = owner;
    auto root = std::make_unique<CDrawnMenuLevel>(*this, menu);
    if (!root->Open(owner, screenPoint))
        return false;
    const HWND rootWindow = root->GetWindow();
    m_levels.push_back(std::move(root));
    const HWND previousFocus = GetFocus();
    SetCapture(rootWindow);
    SetFocus(rootWindow);
    m_levels.front()->RunModal(m_done);
    // Released only while the root still has it, so a capture another window has taken since is
    // kept.
    if (GetCapture() == rootWindow)
        ReleaseCapture();
    m_levels.clear();
    // The window that had the focus may have been destroyed while the loop ran.
    if (previousFocus != nullptr && IsWindow(previousFocus))
        SetFocus(previousFocus);
    if (m_chosenMenu == nullptr)
        return false;
    *chosenMenu = m_chosenMenu;
    *chosenPosition = m_chosenPosition;
    return true;
}

// Goes from the deepest level to the root, since a sub-menu overlaps its parent and should win
// there. The test comes before the decrement, so 3 levels are visited as 2, 1, 0. The client point
// is set only when a level is found.
int CDrawnMenuTracker::FindLevel(POINT screenPoint, POINT& client) const
{
    for (std::size_t level = m_levels.size(); level-- > 0;) {
        RECT rect;
        const HWND window = m_levels[level]->GetWindow();
        if (!GetWindowRect(window, &rect) || screenPoint.x < rect.left || screenPoint.x >= rect.right
            || screenPoint.y < rect.top || screenPoint.y >= rect.bottom)
            continue;
        client = screenPoint;
        ScreenToClient(window, &client);
        return static_cast<int>(level);
    }
    return -1;
}

void CDrawnMenuTracker::OnMouse(UINT message, POINT screenPoint)
{
    POINT client;
    const int level = FindLevel(screenPoint, client);
    if (level < 0) {
        // Moves and releases outside are ignored, so letting go of the button that opened the menu
        // does not dismiss it.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
            Dismiss();
        return;
    }
    CDrawnMenuLevel& menu = *m_levels[static_cast<std::size_t>(level)];
    const int item = menu.FindItem(client);
    if (message == WM_MOUSEMOVE) {
        // Moving within the highlighted item must not close and reopen its sub-menu. Off the
        // items, the highlight and any open sub-menu stay.
        if (item < 0 || item == menu.GetHighlight())
            return;
        menu.SetHighlight(item);
        // Must come before OpenSubMenu, which appends: the new level has to stand right after its
        // parent in the stack.
        CloseAbove(static_cast<std::size_t>(level));
        if (menu.GetItems()[static_cast<std::size_t>(item)].subMenu != nullptr)
            OpenSubMenu(static_cast<std::size_t>(level), item);
        return;
    }
    // The release chooses and a press inside a level does nothing, so a button held down can be
    // dragged to an item.
    if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && item >= 0)
        Choose(static_cast<std::size_t>(level), item);
}

// Keys act on the deepest level, though the root window has the focus. With levels 0, 1 and 2
// open, Escape or Left calls CloseAbove(1), which leaves 0 and 1. At the root Left does nothing.
void CDrawnMenuTracker::OnKey(WPARAM key)
{
    CDrawnMenuLevel& top = *m_levels.back();
    const std::size_t level = m_levels.size() - 1;
    switch (key) {
    case VK_ESCAPE:
        if (level == 0)
            Dismiss();
        else
            CloseAbove(level - 1);
        break;
    case VK_UP:
        top.Step(-1);
        break;
    case VK_DOWN:
        top.Step(1);
        break;
    case VK_LEFT:
        if (level > 0)
            CloseAbove(level - 1);
        break;
    case VK_RIGHT:
    case VK_RETURN:
        if (top.GetHighlight() >= 0)
            Choose(level, top.GetHighlight());
        break;
    default:
        break;
    }
}

// The given level must be the last in the stack, so callers close those above it first. If the
// window cannot be opened, the stack stays as it was.
void CDrawnMenuTracker::OpenSubMenu(std::size_t level, int item)
{
    CDrawnMenuLevel& parent = *m_levels[level];
    const CDrawnMenuLevel::CItem& entry = parent.GetItems()[static_cast<std::size_t>(item)];
    if (!entry.enabled || entry.subMenu == nullptr)
        return;
    RECT rect;
    GetWindowRect(parent.GetWindow(), &rect);
    auto sub = std::make_unique<CDrawnMenuLevel>(*this, entry.subMenu);
    // Placed 2 pixels over the parent's right edge, so the mouse crosses no gap between them, and
    // level with the item.
    if (sub->Open(m_owner, POINT{rect.right - 2, rect.top + entry.top}))
        m_levels.push_back(std::move(sub));
}

// Closes the deepest level first. The given level itself stays, so the root, which holds capture
// and focus, is never closed here.
void CDrawnMenuTracker::CloseAbove(std::size_t level)
{
    while (m_levels.size() > level + 1)
        m_levels.pop_back();
}

// A sub-menu item opens its menu with the first item highlighted; any other item that can be
// chosen ends the tracking.
void CDrawnMenuTracker::Choose(std::size_t level, int item)
{
    CDrawnMenuLevel& menu = *m_levels[level];
    const CDrawnMenuLevel::CItem& entry = menu.GetItems()[static_cast<std::size_t>(item)];
    if (!CanChoose(entry))
        return;
    if (entry.subMenu != nullptr) {
        CloseAbove(level);
        OpenSubMenu(level, item);
        // Only true if the sub-menu's window opened; otherwise back() is still the parent, and its
        // own highlight would move.
        if (m_levels.size() > level + 1)
            m_levels.back()->Step(1);
        return;
    }
    m_chosenMenu = menu.GetMenu();
    m_chosenPosition = item;
    m_done = true;
}

// Leaves m_chosenMenu null, by which Track knows that nothing was chosen.
void CDrawnMenuTracker::Dismiss()
{
    m_done = true;
}

CX11Menus& CX11Menus::GetInstance()
{
    static CX11Menus menus;
    return menus;
}

bool CX11Menus::TrackPopupMenu(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition)
{
    // A new tracker for each popup starts with no levels and no choice, so this object needs no
    // state.
    CDrawnMenuTracker tracker;
    return tracker.Track(menu, screenPoint, owner, chosenMenu, chosenPosition);
}

} // namespace Platform::X11
