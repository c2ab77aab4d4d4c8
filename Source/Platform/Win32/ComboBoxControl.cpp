/*
 * Implements a combo box as a window procedure over a list of strings and a selected index kept
 * per window. Messages fill and query the list, while the mouse and keys lead to OpenList or Step,
 * which change the selection, ask for a repaint and tell the parent. Selections set by
 * CB_SETCURSEL or dropped by CB_RESETCONTENT repaint without telling the parent.
 * RegisterComboBoxClass has to run before a window of the class can be created.
 */
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/ControlInternals.h"
#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/Menus.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

namespace Platform {

namespace {

// The function keys have consecutive codes, so F4 is three after F1.
constexpr int VK_F4 = VK_F1 + 3;

// The selection is -1 for none or a valid index into items. Paint indexes with it unchecked, so
// whatever shortens the list must reset it as well.
struct CComboState {
    std::vector<std::string> items;
    int selection = -1;
    HFONT font = nullptr;
};

void Paint(HWND hwnd, const CComboState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (cairo_surface_t* surface = CreateSurfaceForDC(dc)) {
        cairo_t* context = cairo_create(surface);
        RECT client;
        GetClientRect(hwnd, &client);
        const bool enabled = IsWindowEnabled(hwnd);
        // The half pixel puts the one-pixel outline on whole pixels: a line centred on 0.5 covers
        // 0 to 1 and stays sharp.
        cairo_rectangle(context, 0.5, 0.5, client.right - 1, client.bottom - 1);
        cairo_set_source_rgb(context, 1, 1, 1);
        // Keeps the path, which the stroke below uses again for the border.
        cairo_fill_preserve(context);
        cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
        cairo_set_line_width(context, 1);
        cairo_stroke(context);
        // In a control of 100 by 20 the arrow's base runs from x 84 to 92 at y 8 and its tip is at
        // 88, 13. It is filled with the border's grey.
        const double arrowX = client.right - 12;
        const double middle = client.bottom / 2.0;
        cairo_move_to(context, arrowX - 4, middle - 2);
        cairo_line_to(context, arrowX + 4, middle - 2);
        cairo_line_to(context, arrowX, middle + 3);
        cairo_close_path(context);
        cairo_fill(context);
        if (state.selection >= 0) {
            cairo_rectangle(context, 1, 1, client.right - 24, client.bottom - 2);
            // Set after the arrow is drawn, so that only the text is cut. At a width of 100 the
            // text ends at x 77, clear of the arrow at 84.
            cairo_clip(context);
            const double grey = enabled ? 0.0 : 0.6;
            cairo_set_source_rgb(context, grey, grey, grey);
            SelectFontIntoContext(context, state.font);
            cairo_move_to(context, 4, middle + 4);
            cairo_show_text(context, state.items[static_cast<std::size_t>(state.selection)].c_str());
        }
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    EndPaint(hwnd, &paint);
}

// Doubles each ampersand, since a menu takes a single one as the mark of an access key: "Cut &
// Paste" becomes "Cut && Paste" and shows as it was meant.
std::string MenuText(const std::string& item)
{
    std::string text;
    for (char character : item) {
        if (character == '&')
            text += '&';
        text += character;
    }
    return text;
}

// The list opens as a popup under the control, shown by the menu provider; a choice is told
// as CBN_SELENDOK then CBN_SELCHANGE, leaving it as CBN_SELENDCANCEL.
void OpenList(HWND hwnd, CComboState& state)
{
    IMenuProvider* provider = GetMenuProvider();
    HMENU list = CreatePopupMenu();
    for (std::size_t index = 0; index < state.items.size(); ++index) {
        std::string text = MenuText(state.items[index]);
        MENUITEMINFO info;
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
        // Ids start at 1, but the choice is read back as a position from 0 and needs no shift.
        info.wID = static_cast<UINT>(index + 1);
        info.fState = static_cast<int>(index) == state.selection ? MFS_CHECKED : 0;
        info.dwTypeData = text.data();
        InsertMenuItem(list, static_cast<UINT>(index), true, &info);
    }
    RECT rect;
    GetWindowRect(hwnd, &rect);
    HMENU chosenMenu = nullptr;
    int chosen = -1;
    // A missing provider or an empty list opens nothing and counts as leaving without a choice.
    // The menu and range checks make sure that chosen can serve as an index into items.
    const bool accepted = provider != nullptr && !state.items.empty()
        && provider->TrackPopupMenu(list, POINT{rect.left, rect.bottom}, hwnd, &chosenMenu, &chosen) && chosenMenu == list
        && chosen >= 0 && chosen < static_cast<int>(state.items.size());
    // Done before the paths part, so the menu is freed whether or not something was chosen.
    DestroyMenu(list);
    if (!accepted) {
        NotifyParent(hwnd, CBN_SELENDCANCEL);
        return;
    }
    NotifyParent(hwnd, CBN_SELENDOK);
    // Changed between the two notifications: a parent that asks for the selection during
    // CBN_SELENDOK still gets the old one, during CBN_SELCHANGE the new one.
    state.selection = chosen;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
    NotifyParent(hwnd, CBN_SELCHANGE);
}

// The arrows change the selection of a closed list and tell it at once.
void Step(HWND hwnd, CComboState& state, int direction)
{
    const int count = static_cast<int>(state.items.size());
    // With nothing selected either arrow picks the first item. The ends do not wrap: at index 2 of
    // three items, Down gives 3 and is dropped below.
    const int next = state.selection < 0 ? 0 : state.selection + direction;
    if (count == 0 || next < 0 || next >= count || next == state.selection)
        return;
    state.selection = next;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
    NotifyParent(hwnd, CBN_SELCHANGE);
}

LRESULT ComboBoxProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the state is fetched, so that nothing below works on a state that has been
    // freed.
    if (message == WM_NCDESTROY) {
        FreeControlState<CComboState>(hwnd);
        return 0;
    }
    CComboState& state = GetControlState<CComboState>(hwnd);
    switch (message) {
    case WM_NCCREATE:
        // The scroll bar styles are the list's: the control itself keeps its whole area.
        SetWindowLongPtr(hwnd, GWL_STYLE,
                         static_cast<LONG_PTR>(GetWindowLongPtr(hwnd, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
        Paint(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        // Tells that the background is dealt with; Paint fills the whole area itself, and erasing
        // first would only flicker.
        return 1;
    case CB_ADDSTRING:
        state.items.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        return static_cast<LRESULT>(state.items.size() - 1);
    case CB_GETCOUNT:
        return static_cast<LRESULT>(state.items.size());
    case CB_GETCURSEL:
        return state.selection;
    case CB_SETCURSEL: {
        const auto index = static_cast<int>(wParam);
        // An index outside the list, -1 included, clears the selection and answers CB_ERR.
        const bool valid = index >= 0 && index < static_cast<int>(state.items.size());
        state.selection = valid ? index : -1;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return valid ? index : CB_ERR;
    }
    case CB_GETLBTEXT: {
        // As an unsigned number -1 becomes huge, so the one comparison below catches negative
        // indexes too.
        const auto index = static_cast<std::size_t>(wParam);
        if (index >= state.items.size())
            return CB_ERR;
        // The caller's buffer needs room for the text and its terminator; with a null lParam the
        // call only tells the length. "abc" copies four bytes and answers 3.
        if (lParam != 0)
            std::memcpy(reinterpret_cast<char*>(lParam), state.items[index].c_str(), state.items[index].size() + 1);
        return static_cast<LRESULT>(state.items[index].size());
    }
    case CB_RESETCONTENT:
        state.items.clear();
        state.selection = -1;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case CB_INITSTORAGE:
        // The count asked for comes on top of the items already there; only memory is reserved,
        // and CB_GETCOUNT stays the same.
        state.items.reserve(state.items.size() + static_cast<std::size_t>(wParam));
        return static_cast<LRESULT>(state.items.capacity());
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            OpenList(hwnd, state);
        return 1;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        OpenList(hwnd, state);
        return 0;
    case WM_KEYDOWN:
        // Tested before the plain arrows, or Alt+Down would step the selection instead of opening
        // the list. The bit 0x8000 is set while the key is down.
        if (wParam == static_cast<WPARAM>(VK_DOWN) && (GetKeyState(VK_MENU) & 0x8000) != 0)
            OpenList(hwnd, state);
        else if (wParam == static_cast<WPARAM>(VK_F4))
            OpenList(hwnd, state);
        else if (wParam == static_cast<WPARAM>(VK_DOWN) || wParam == static_cast<WPARAM>(VK_UP))
            Step(hwnd, state, wParam == static_cast<WPARAM>(VK_DOWN) ? 1 : -1);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move the focus, so that they reach
        // WM_KEYDOWN above.
        return DLGC_WANTARROWS;
    case WM_SETFONT:
        return SetControlFont(hwnd, state.font, wParam, lParam);
    case WM_GETFONT:
        return GetControlFont(state.font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterComboBoxClass()
{
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    // A global class is found by windows of any instance, so one registration serves them all.
    record.style = CS_GLOBALCLASS;
    record.lpfnWndProc = &ComboBoxProcedure;
    record.cbWndExtra = sizeof(LONG_PTR);
    record.lpszClassName = WC_COMBOBOX;
    RegisterClassEx(&record);
}

} // namespace Platform
