/*
 * Implements the tab control: a row of titled tabs above a framed page area, with the selection
 * changed by clicks or by messages. TabProcedure receives each message, fetches the control's
 * CTabState and changes it, then asks for a repaint. Tab widths come from the text, so painting,
 * clicks and TCM_GETITEMRECT share the right edges in the state, measured at each paint or on
 * demand. A click consults the parent through WM_NOTIFY, whereas a selection set by message does
 * not.
 */
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/ControlInternals.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

namespace {

// Once measured, rights holds one edge for each title; a different count means that measuring is
// due. The selection is -1 exactly while there are no tabs, as the first insertion selects a tab.
struct CTabState {
    std::vector<std::string> titles;
    std::vector<double> rights;
    int selection = -1;
    HFONT font = nullptr;
};

// The right edges of the tabs, each as wide as its title.
void MeasureTabs(cairo_t* context, CTabState& state)
{
    state.rights.clear();
    // The row starts 2 units in, and painting and TCM_GETITEMRECT use the same 2 as the first
    // tab's left edge. Titles that advance 30 and 40 end at 52 and 112, the extra 20 being a
    // margin of 10 on either side.
    double right = 2;
    for (const std::string& title : state.titles) {
        cairo_text_extents_t extents;
        cairo_text_extents(context, title.c_str(), &extents);
        right += extents.x_advance + 20;
        state.rights.push_back(right);
    }
}

// Tabs are measured at each paint; a control not painted since its tabs changed measures now.
void MeasureIfNeeded(CTabState& state)
{
    // Only the counts are compared, so a change that leaves the number of tabs alone but alters
    // widths, such as a new font, must clear rights.
    if (state.rights.size() == state.titles.size())
        return;
    // Measuring text needs a cairo context but no visible pixels, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* context = cairo_create(scratch);
    SelectFontIntoContext(context, state.font);
    MeasureTabs(context, state);
    cairo_destroy(context);
    cairo_surface_destroy(scratch);
}

// BeginPaint and EndPaint are paired even when no surface can be made. The edges are measured
// afresh with the painting context's font, so clicks that follow match what is seen.
void Paint(HWND hwnd, CTabState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (cairo_surface_t* surface = CreateSurfaceForDC(dc)) {
        cairo_t* context = cairo_create(surface);
        RECT client;
        GetClientRect(hwnd, &client);
        cairo_set_source_rgb(context, 0.94, 0.94, 0.94);
        cairo_paint(context);
        SelectFontIntoContext(context, state.font);
        MeasureTabs(context, state);
        cairo_set_line_width(context, 1);
        for (std::size_t index = 0; index < state.titles.size(); ++index) {
            const double left = index == 0 ? 2 : state.rights[index - 1];
            const bool selected = static_cast<int>(index) == state.selection;
            // The selected tab starts 2 units higher. Each height is reduced by the same top, so
            // all tabs end on one line.
            const double top = selected ? 1 : 3;
            cairo_rectangle(context, left + 0.5, top + 0.5, state.rights[index] - left, TabRowHeight - top);
            cairo_set_source_rgb(context, selected ? 1.0 : 0.88, selected ? 1.0 : 0.88, selected ? 1.0 : 0.88);
            // Keeps the path, which the outline below strokes.
            cairo_fill_preserve(context);
            cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
            cairo_stroke(context);
            cairo_set_source_rgb(context, 0, 0, 0);
            cairo_move_to(context, left + 10, TabRowHeight / 2.0 + 5);
            cairo_show_text(context, state.titles[index].c_str());
        }
        // Drawn after the tabs, so its top edge runs over their bottom edges.
        cairo_rectangle(context, 0.5, TabRowHeight + 0.5, client.right - 1, client.bottom - TabRowHeight - 1);
        cairo_set_source_rgb(context, 0.5, 0.5, 0.5);
        cairo_stroke(context);
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    EndPaint(hwnd, &paint);
}

// The header may live on the stack because SendMessage returns only after the parent has handled
// it. Without a parent the answer is 0, which OnClick takes as consent.
LRESULT Notify(HWND hwnd, UINT code)
{
    NMHDR header;
    header.hwndFrom = hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetWindowLongPtr(hwnd, GWLP_ID));
    header.code = code;
    HWND parent = GetParent(hwnd);
    return parent != nullptr ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

// A click on another tab asks the parent first; the change happens unless it answers non-zero.
void OnClick(HWND hwnd, CTabState& state, int x, int y)
{
    if (y < 0 || y >= TabRowHeight)
        return;
    for (std::size_t index = 0; index < state.rights.size(); ++index) {
        // The edges ascend, so the first one beyond x is the tab's. With edges 52 and 112, x = 51
        // is the first tab, 52 the second, and 112 or more hits none.
        if (x >= state.rights[index])
            continue;
        // The test for the current tab comes first, so clicking it sends no notification.
        if (static_cast<int>(index) == state.selection || Notify(hwnd, TCN_SELCHANGING) != 0)
            return;
        // Stored before TCN_SELCHANGE, so a parent that asks for the selection while handling it
        // gets the new tab.
        state.selection = static_cast<int>(index);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        Notify(hwnd, TCN_SELCHANGE);
        return;
    }
}

LRESULT TabProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Comes before the state is fetched, since this message releases it.
    if (message == WM_NCDESTROY) {
        FreeControlState<CTabState>(hwnd);
        return 0;
    }
    CTabState& state = GetControlState<CTabState>(hwnd);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, state);
        return 0;
    // Claims the background as erased; Paint fills the whole area itself.
    case WM_ERASEBKGND:
        return 1;
    case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        // An index past the end appends. The answer is the index actually used.
        const std::size_t at = std::min<std::size_t>(wParam, state.titles.size());
        state.titles.insert(state.titles.begin() + static_cast<std::ptrdiff_t>(at),
                            item != nullptr && (item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr ? item->pszText : "");
        // A tab inserted at or before the selected one pushes it along, so the same tab stays
        // selected: with selection 1, an insertion at 0 makes it 2.
        if (state.selection < 0)
            state.selection = 0;
        else if (static_cast<int>(at) <= state.selection)
            ++state.selection;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return static_cast<LRESULT>(at);
    }
    case TCM_DELETEALLITEMS:
        state.titles.clear();
        state.rights.clear();
        state.selection = -1;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 1;
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(state.titles.size());
    case TCM_GETCURSEL:
        return state.selection;
    // Answers the previous selection, or -1 with nothing changed for an index out of range. The
    // parent is not notified.
    case TCM_SETCURSEL: {
        const int previous = state.selection;
        const auto index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(state.titles.size()))
            return -1;
        state.selection = index;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return previous;
    }
    case TCM_GETITEMRECT: {
        // The caller may ask before the first paint, when there are no edges yet.
        MeasureIfNeeded(state);
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const auto index = static_cast<std::size_t>(wParam);
        if (rect == nullptr || index >= state.rights.size())
            return 0;
        *rect = RECT{static_cast<LONG>(index == 0 ? 2 : state.rights[index - 1]), 0,
                     static_cast<LONG>(state.rights[index]), TabRowHeight};
        return 1;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        MeasureIfNeeded(state);
        // Each half of lParam is read as a signed 16-bit number, so coordinates left of or above
        // the control stay negative.
        OnClick(hwnd, state, static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_SETFONT:
        // The tabs are measured again with it.
        state.rights.clear();
        return SetControlFont(hwnd, state.font, wParam, lParam);
    case WM_GETFONT:
        return GetControlFont(state.font);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

// Has to run before the first tab control is created. CS_GLOBALCLASS makes the class available to
// every module in the process, and cbWndExtra reserves one pointer-sized slot per window.
void RegisterTabControlClass()
{
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.style = CS_GLOBALCLASS;
    record.lpfnWndProc = &TabProcedure;
    record.cbWndExtra = sizeof(LONG_PTR);
    record.lpszClassName = WC_TABCONTROL;
    RegisterClassEx(&record);
}

} // namespace Platform
