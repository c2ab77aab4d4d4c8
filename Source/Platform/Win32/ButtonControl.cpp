/*
 * Implements the button window class: push buttons and automatic check boxes, drawn with cairo.
 * Each window keeps its state bits and its font in its extra bytes, so the functions here need
 * nothing but the handle. ButtonProcedure turns mouse messages into state bits through SetState,
 * which asks for a repaint when they change, and Paint draws from those bits. A completed click,
 * from mouse, space key or BM_CLICK, ends in Click, which toggles a check box and notifies the
 * parent.
 */
#include "Platform/Win32/CommonControls.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/ControlInternals.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace Platform {

namespace {

// The words in the window's extra bytes.
constexpr int StateIndex = 0;
// The font follows the state word; RegisterButtonClass must reserve room for both.
constexpr int FontIndex = sizeof(LONG_PTR);
// State bits beside BST_CHECKED: the left button went down on the control and is held.
constexpr LONG_PTR PressedBit = 0x0100;
// Set while the pointer is over the held control. Dragging off clears it but keeps PressedBit, so
// dragging back shows the button down again.
constexpr LONG_PTR InsideBit = 0x0200;
constexpr int CheckSize = 13;

LONG_PTR GetState(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, StateIndex);
}

void SetState(HWND hwnd, LONG_PTR state)
{
    // Mouse moves call this repeatedly; leaving early avoids a repaint when nothing changed.
    if (state == GetState(hwnd))
        return;
    SetWindowLongPtr(hwnd, StateIndex, state);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

DWORD GetStyle(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
}

bool IsCheckBox(HWND hwnd)
{
    // The button types are numbers, not separate bits, so the type field is masked out and
    // compared whole.
    return (GetStyle(hwnd) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

// Toggles an automatic check box and tells the parent, as a click does.
void Click(HWND hwnd)
{
    // The new check is stored before the parent is told, so a parent that sends BM_GETCHECK while
    // handling BN_CLICKED reads the new value.
    if (IsCheckBox(hwnd))
        SetState(hwnd, GetState(hwnd) ^ static_cast<LONG_PTR>(BST_CHECKED));
    NotifyParent(hwnd, BN_CLICKED);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    cairo_surface_t* surface = CreateSurfaceForDC(dc);
    // BeginPaint has to be paired with EndPaint even when there is nothing to draw on.
    if (surface == nullptr) {
        EndPaint(hwnd, &paint);
        return;
    }
    cairo_t* context = cairo_create(surface);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = GetStyle(hwnd);
    const LONG_PTR state = GetState(hwnd);
    const bool enabled = IsWindowEnabled(hwnd);
    const bool checked = (state & static_cast<LONG_PTR>(BST_CHECKED)) != 0;
    // Both bits are needed: a held button whose pointer has moved off is drawn up.
    const bool pressed = (state & PressedBit) != 0 && (state & InsideBit) != 0;
    // Longer captions are drawn cut to 255 characters.
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    SelectFontIntoContext(context, reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, FontIndex)));
    cairo_text_extents_t extents;
    cairo_text_extents(context, text, &extents);
    const double baseline = client.bottom / 2.0 + 4;
    const COLORREF textColor = enabled ? GetSysColor(COLOR_BTNTEXT) : RGB(150, 150, 150);

    if (IsCheckBox(hwnd) && (style & BS_PUSHLIKE) == 0) {
        // Centres the box: a client height of 23 gives a top of 5. The outline then runs at 5.5,
        // so its one-pixel line fills whole pixels.
        const double top = (client.bottom - CheckSize) / 2.0;
        cairo_rectangle(context, 0.5, top + 0.5, CheckSize - 1, CheckSize - 1);
        SetSourceColor(context, GetSysColor(COLOR_WINDOW));
        // Filling with preserve keeps the path for the stroke that follows.
        cairo_fill_preserve(context);
        SetSourceColor(context, textColor);
        cairo_set_line_width(context, 1);
        cairo_stroke(context);
        if (checked) {
            cairo_move_to(context, 3, top + 6.5);
            cairo_line_to(context, 5.5, top + 9.5);
            cairo_line_to(context, 10, top + 3.5);
            cairo_set_line_width(context, 2);
            cairo_stroke(context);
        }
        cairo_move_to(context, CheckSize + 4, baseline);
        cairo_show_text(context, text);
    } else {
        // A push-like check box stays drawn down while it is checked.
        const bool down = pressed || (IsCheckBox(hwnd) && checked);
        const double shade = down ? 0.78 : 0.93;
        cairo_rectangle(context, 0.5, 0.5, client.right - 1, client.bottom - 1);
        cairo_set_source_rgb(context, shade, shade, shade);
        cairo_fill_preserve(context);
        cairo_set_line_width(context, (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 2 : 1);
        cairo_set_source_rgb(context, 0.4, 0.4, 0.4);
        cairo_stroke(context);
        SetSourceColor(context, textColor);
        // Centres the caption by its advance: a width of 80 and an advance of 30 start it at 25.
        cairo_move_to(context, (client.right - extents.x_advance) / 2, baseline);
        cairo_show_text(context, text);
    }
    if (GetFocus() == hwnd) {
        const double dashes[] = {1, 1};
        cairo_set_dash(context, dashes, 2, 0);
        cairo_set_line_width(context, 1);
        cairo_rectangle(context, 2.5, 2.5, client.right - 5, client.bottom - 5);
        cairo_stroke(context);
    }
    // The context goes before its surface, and both before EndPaint gives up the DC they draw on.
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    EndPaint(hwnd, &paint);
}

bool IsInside(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Client coordinates are signed 16-bit values. With the mouse captured they can be negative:
    // 0xFFFB is -5, left of the control.
    const int x = static_cast<std::int16_t>(lParam & 0xFFFF);
    const int y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

LRESULT ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        // The default procedure stores the text first, so the repaint shows the new caption.
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return result;
    }
    case WM_SETFONT:
        SetWindowLongPtr(hwnd, FontIndex, static_cast<LONG_PTR>(wParam));
        if (lParam != 0)
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case WM_GETFONT:
        return GetControlFont(reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, FontIndex)));
    case WM_GETDLGCODE:
        if (IsCheckBox(hwnd))
            return DLGC_BUTTON;
        // Tells the dialog code whether this push button is currently the default one.
        return DLGC_BUTTON | ((GetStyle(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK:
        return GetState(hwnd) & static_cast<LONG_PTR>(BST_CHECKED);
    case BM_SETCHECK:
        // Any wParam but BST_CHECKED clears the check. Unlike Click, this does not notify the
        // parent.
        if (IsCheckBox(hwnd))
            SetState(hwnd, (GetState(hwnd) & ~static_cast<LONG_PTR>(BST_CHECKED))
                               | (wParam == BST_CHECKED ? static_cast<LONG_PTR>(BST_CHECKED) : 0));
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd))
            Click(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so a quick second press arrives as this message. Handling
    // it as a press keeps rapid clicking from losing clicks.
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // Capture brings the moves and the release here even when the pointer is outside the
        // control.
        SetCapture(hwnd);
        SetState(hwnd, GetState(hwnd) | PressedBit | InsideBit);
        return 0;
    case WM_MOUSEMOVE:
        if ((GetState(hwnd) & PressedBit) != 0)
            SetState(hwnd, IsInside(hwnd, lParam) ? GetState(hwnd) | InsideBit : GetState(hwnd) & ~InsideBit);
        return 0;
    case WM_LBUTTONUP: {
        // Must be read before the bits are cleared below; releasing the capture can also clear
        // them through WM_CAPTURECHANGED. Click comes last, when the press is fully undone,
        // because the parent may do anything in response.
        const bool clicked = (GetState(hwnd) & PressedBit) != 0 && IsInside(hwnd, lParam);
        SetState(hwnd, GetState(hwnd) & ~(PressedBit | InsideBit));
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (clicked)
            Click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture abandons the press without a click.
        SetState(hwnd, GetState(hwnd) & ~(PressedBit | InsideBit));
        return 0;
    case WM_KEYUP:
        if (wParam == static_cast<WPARAM>(VK_SPACE))
            Click(hwnd);
        return 0;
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

void RegisterButtonClass()
{
    WNDCLASSEX button;
    button.cbSize = sizeof button;
    button.style = CS_GLOBALCLASS | CS_DBLCLKS;
    button.lpfnWndProc = &ButtonProcedure;
    // One word each for StateIndex and FontIndex.
    button.cbWndExtra = 2 * sizeof(LONG_PTR);
    button.lpszClassName = WC_BUTTON;
    RegisterClassEx(&button);
}

} // namespace Platform
