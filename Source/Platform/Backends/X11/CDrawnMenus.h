#pragma once

#include "Platform/Backends/X11/CDrawnWindow.h"
#include "Platform/Win32/IMenuProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::X11 {

class CDrawnMenuTracker;

// One open level of a popup menu: a popup window at its screen point listing the menu's items
// (texts with their shortcut right-aligned, separators, greyed items, check marks, an arrow
// before each sub-menu).
class CDrawnMenuLevel final : public CDrawnWindow {
public:
    struct CItem {
        std::string label;
        std::string shortcut;
        bool separator = false;
        bool enabled = true;
        bool checked = false;
        HMENU subMenu = nullptr;
        int top = 0;
        int height = 0;
    };

    CDrawnMenuLevel(CDrawnMenuTracker& tracker, HMENU menu);

    bool Open(HWND owner, POINT screenPoint);
    HMENU GetMenu() const { return m_menu; }
    const std::vector<CItem>& GetItems() const { return m_items; }
    int GetHighlight() const { return m_highlight; }
    void SetHighlight(int index);
    // The item under a point of the client area, or -1.
    int FindItem(POINT point) const;
    // Moves the highlight to the next item that can be chosen, up or down.
    void Step(int direction);

    static constexpr int ItemHeight = 22;
    static constexpr int SeparatorHeight = 9;

protected:
    void Paint(cairo_t* context, int width, int height) override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    CDrawnMenuTracker& m_tracker;
    HMENU m_menu;
    std::vector<CItem> m_items;
    int m_highlight = -1;
};

// Runs one popup menu: opens sub-menus on hover or with Right and Return, closes them with
// Left, moves with Up and Down, chooses with a click or Return, and is dismissed by Escape at
// the top level or a press outside every level.
class CDrawnMenuTracker {
public:
    bool Track(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition);

    // From the levels' windows.
    void OnMouse(UINT message, POINT screenPoint);
    void OnKey(WPARAM key);

private:
    // The deepest level under a screen point, with the point in its client area.
    int FindLevel(POINT screenPoint, POINT& client) const;
    void OpenSubMenu(std::size_t level, int item);
    void CloseAbove(std::size_t level);
    void Choose(std::size_t level, int item);
    void Dismiss();

    HWND m_owner = nullptr;
    std::vector<std::unique_ptr<CDrawnMenuLevel>> m_levels;
    bool m_done = false;
    HMENU m_chosenMenu = nullptr;
    int m_chosenPosition = -1;
};

// The back-end's popup menus.
class CX11Menus final : public IMenuProvider {
public:
    static CX11Menus& GetInstance();

    bool TrackPopupMenu(HMENU menu, POINT screenPoint, HWND owner, HMENU* chosenMenu, int* chosenPosition) override;
};

} // namespace Platform::X11
