/*
 * A one-line text field, written as a window procedure over a small state per window. Keys,
 * characters and mouse messages move the caret or the anchor. Every edit by the user goes through
 * ReplaceSelection and then Changed, which stores the text, scrolls, asks for a redraw and tells
 * the parent. Offsets count bytes of UTF-8 while places on screen are pixels measured with cairo
 * in the control's font, so OffsetAt and Width translate between the two.
 */
#include "Platform/DragDrop/Clipboard.h"
#include "Platform/Gdi/Brushes.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/ControlInternals.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Platform {

namespace {

constexpr double kEditPadding = 3;

// The text lives in the window's title (WM_GETTEXT reads it); the caret and the selection's
// other end are byte offsets into it, the scroll keeps the caret in view.
struct CEditState {
    // The caret is the end that moves and the anchor the end that stays, so either may be the
    // greater; equal means that nothing is selected.
    std::size_t caret = 0;
    std::size_t anchor = 0;
    // How many pixels the text is shifted to the left.
    double scroll = 0;
    // True from a press of the left button until its release or the loss of the capture.
    bool selecting = false;
    // Not owned: freeing the state leaves the font alone.
    HFONT font = nullptr;
};

std::string GetText(HWND hwnd)
{
    // One byte more than the length, for the terminator that GetWindowText writes; the resize then
    // cuts back to the count it copied, so "abc" takes 4 bytes and ends as 3.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetText(HWND hwnd, const std::string& text)
{
    // Goes straight to DefWindowProc, because a sent WM_SETTEXT would come back to EditProcedure
    // and put the caret and the scroll at 0 after each typed character.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool IsContinuation(char byte)
{
    // UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9 the first gives
    // 0xC0 and the second 0x80.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The neighbouring character boundary of a UTF-8 text.
std::size_t Previous(const std::string& text, std::size_t at)
{
    // Steps back at least one byte, then on to a leading byte: in a text of 61 C3 A9, offset 3
    // goes to 1. Offset 0 stays.
    while (at > 0 && IsContinuation(text[--at])) {
    }
    return at;
}

std::size_t Next(const std::string& text, std::size_t at)
{
    // At the end it answers the end again, so a loop that steps with it needs an exit of its own.
    if (at >= text.size())
        return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at]))
        ++at;
    return at;
}

cairo_t* MeasuringContext(cairo_surface_t*& surface, const CEditState& state)
{
    // A single pixel is enough, as nothing is drawn on it. The caller destroys both the context
    // and the surface.
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* context = cairo_create(surface);
    SelectFontIntoContext(context, state.font);
    return context;
}

double Width(cairo_t* context, const std::string& text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    // The advance counts trailing spaces, which the width of the ink leaves out; the caret would
    // otherwise not move after a typed space.
    return extents.x_advance;
}

// Keeps the caret inside the visible part when the text scrolls sideways.
void ScrollToCaret(HWND hwnd, CEditState& state)
{
    if ((GetWindowLongPtr(hwnd, GWL_STYLE) & ES_AUTOHSCROLL) == 0)
        return;
    // Moves the scroll by the least that shows the caret. A client 106 wide shows 100: a caret at
    // 130 with scroll 0 gives scroll 30, and a caret then at 10 gives scroll 10.
    RECT client;
    GetClientRect(hwnd, &client);
    cairo_surface_t* surface = nullptr;
    cairo_t* context = MeasuringContext(surface, state);
    const double caret = Width(context, GetText(hwnd).substr(0, state.caret));
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    const double visible = std::max(1.0, client.right - 2 * kEditPadding);
    if (caret - state.scroll > visible)
        state.scroll = caret - visible;
    if (caret < state.scroll)
        state.scroll = caret;
}

void Changed(HWND hwnd, CEditState& state, const std::string& text)
{
    // The callers set the caret first. The text is stored before the scroll is worked out, since
    // that reads it back from the window, and before the notifications, so that a parent reading
    // it finds the new text.
    SetText(hwnd, text);
    ScrollToCaret(hwnd, state);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

void ReplaceSelection(HWND hwnd, CEditState& state, const std::string& insert)
{
    std::string text = GetText(hwnd);
    // Works on the bytes from the lesser end up to, not including, the greater. "hello" with
    // anchor 1, caret 4 and "X" becomes "hXo" with the caret at 2. With nothing selected it
    // inserts, and an empty insert deletes.
    const std::size_t from = std::min(std::min(state.caret, state.anchor), text.size());
    const std::size_t to = std::min(std::max(state.caret, state.anchor), text.size());
    text.replace(from, to - from, insert);
    state.caret = state.anchor = from + insert.size();
    Changed(hwnd, state, text);
}

std::string Selected(HWND hwnd, const CEditState& state)
{
    const std::string text = GetText(hwnd);
    const std::size_t from = std::min(std::min(state.caret, state.anchor), text.size());
    const std::size_t to = std::min(std::max(state.caret, state.anchor), text.size());
    return text.substr(from, to - from);
}

void Copy(HWND hwnd, const CEditState& state)
{
    const std::string selected = Selected(hwnd, state);
    // Returning before EmptyClipboard keeps what the clipboard held when nothing is selected.
    if (selected.empty() || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // The size includes the terminator, at which Paste stops reading.
    SetClipboardData(CF_TEXT, selected.c_str(), selected.size() + 1);
    CloseClipboard();
}

void Paste(HWND hwnd, CEditState& state)
{
    if (!OpenClipboard(hwnd))
        return;
    // The shared pointer keeps the bytes alive after the clipboard is closed, so it is not held
    // open while the parent is notified.
    const std::shared_ptr<const std::vector<BYTE>> data = GetClipboardData(CF_TEXT);
    CloseClipboard();
    if (data == nullptr)
        return;
    // Ends at the first zero byte, or at the end of the data when there is none.
    std::string text(data->begin(), std::find(data->begin(), data->end(), BYTE{0}));
    // One line: a pasted line break ends what is taken.
    text = text.substr(0, text.find_first_of("\r\n"));
    ReplaceSelection(hwnd, state, text);
}

std::size_t OffsetAt(HWND hwnd, const CEditState& state, int x)
{
    const std::string text = GetText(hwnd);
    cairo_surface_t* surface = nullptr;
    cairo_t* context = MeasuringContext(surface, state);
    // Turns the client x into a distance from the start of the text, the reverse of the origin in
    // Paint.
    const double target = x - kEditPadding + state.scroll;
    std::size_t best = 0;
    // Measures ever longer beginnings of the text until one passes the target, then takes the
    // nearer of the last two boundaries. With boundaries at 0, 8 and 16 pixels, x = 14 and no
    // scroll, the target is 11: 3 from 8 and 5 from 16, so the one at 8 wins. A tie takes the
    // later one, and a point left of the text gives 0.
    for (std::size_t at = 0; at <= text.size(); at = Next(text, at)) {
        const double width = Width(context, text.substr(0, at));
        if (width - target > 0) {
            const double previous = Width(context, text.substr(0, best));
            best = target - previous < width - target ? best : at;
            break;
        }
        best = at;
        // Next stays at the end of the text, so without this a click to the right of the text
        // would loop forever.
        if (at == text.size())
            break;
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return best;
}

void Paint(HWND hwnd, CEditState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    cairo_surface_t* surface = CreateSurfaceForDC(dc);
    if (surface == nullptr) {
        // BeginPaint is paired with EndPaint even when there is nothing to draw on.
        EndPaint(hwnd, &paint);
        return;
    }
    // The parent chooses the colours: it sets them on the context and answers the brush.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(hwnd);
    const auto brush = reinterpret_cast<HBRUSH>(
        parent != nullptr ? SendMessage(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd))
                          : 0);
    // The colours are read back only after the parent has answered. CLR_INVALID in place of a
    // brush colour falls back to the system's window colour, and a disabled control is grey
    // whatever the parent chose.
    const COLORREF brushColor = GetSolidBrushColor(brush);
    const COLORREF background = brushColor != CLR_INVALID ? brushColor : GetSysColor(COLOR_WINDOW);
    const COLORREF foreground = IsWindowEnabled(hwnd) ? GetTextColor(dc) : RGB(140, 140, 140);
    const COLORREF textBackground = GetBkColor(dc);

    cairo_t* context = cairo_create(surface);
    RECT client;
    GetClientRect(hwnd, &client);
    SetSourceColor(context, background);
    cairo_paint(context);
    SelectFontIntoContext(context, state.font);
    const std::string text = GetText(hwnd);
    const double baseline = client.bottom / 2.0 + 4;
    // A scroll of 30 starts the text at -27, left of the client area.
    const double origin = kEditPadding - state.scroll;
    const std::size_t from = std::min(std::min(state.caret, state.anchor), text.size());
    const std::size_t to = std::min(std::max(state.caret, state.anchor), text.size());
    const bool focused = GetFocus() == hwnd;
    const double textWidth = Width(context, text);
    // The text's own background covers just the width of the text, over the brush colour that
    // fills the rest.
    SetSourceColor(context, textBackground);
    cairo_rectangle(context, origin, 2, textWidth, client.bottom - 4);
    cairo_fill(context);
    // The selection shows only with the focus, though its offsets are kept without it.
    if (focused && from < to) {
        const double left = origin + Width(context, text.substr(0, from));
        SetSourceColor(context, GetSysColor(COLOR_HIGHLIGHT));
        cairo_rectangle(context, left, 2, Width(context, text.substr(from, to - from)), client.bottom - 4);
        cairo_fill(context);
    }
    SetSourceColor(context, foreground);
    cairo_move_to(context, origin, baseline);
    // Without the focus the whole text is drawn here. With it, three pieces follow one another:
    // cairo_show_text leaves the current point at the end of what it drew, so nothing may move
    // that point between them.
    cairo_show_text(context, text.substr(0, focused ? from : text.size()).c_str());
    if (focused) {
        SetSourceColor(context, GetSysColor(COLOR_HIGHLIGHTTEXT));
        cairo_show_text(context, text.substr(from, to - from).c_str());
        SetSourceColor(context, foreground);
        cairo_show_text(context, text.substr(to).c_str());
        const double caret = origin + Width(context, text.substr(0, std::min(state.caret, text.size())));
        // Rounded down to a whole pixel, so that the one-pixel caret is not smeared over two
        // columns.
        cairo_rectangle(context, std::floor(caret), 3, 1, client.bottom - 6);
        cairo_fill(context);
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    EndPaint(hwnd, &paint);
}

void OnKey(HWND hwnd, CEditState& state, WPARAM key)
{
    const std::string text = GetText(hwnd);
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    std::size_t caret = std::min(state.caret, text.size());
    switch (key) {
    case VK_LEFT:
        caret = Previous(text, caret);
        break;
    case VK_RIGHT:
        caret = Next(text, caret);
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = text.size();
        break;
    case VK_DELETE:
        // With nothing selected, the anchor is stretched over the next character, whole even when
        // it has several bytes, and the deletion is then that of a selection.
        if (state.caret == state.anchor)
            state.anchor = Next(text, caret);
        ReplaceSelection(hwnd, state, "");
        return;
    default:
        return;
    }
    state.caret = caret;
    // With Shift the anchor stays and the selection grows or shrinks; without it both ends meet
    // and the selection is gone.
    if (!shift)
        state.anchor = caret;
    ScrollToCaret(hwnd, state);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

void OnCharacter(HWND hwnd, CEditState& state, WPARAM character)
{
    // Ctrl with a letter arrives as the letter's place in the alphabet, so C is 3 and V is 22.
    switch (character) {
    case 1: // Ctrl-A
        state.anchor = 0;
        state.caret = GetText(hwnd).size();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return;
    case 3: // Ctrl-C
        Copy(hwnd, state);
        return;
    case 22: // Ctrl-V
        Paste(hwnd, state);
        return;
    case 24: // Ctrl-X
        Copy(hwnd, state);
        ReplaceSelection(hwnd, state, "");
        return;
    case VK_BACK: {
        const std::string text = GetText(hwnd);
        // The mirror of the Delete key: the anchor goes back over the character before the caret.
        // At the start of the text it stays at 0.
        if (state.caret == state.anchor)
            state.anchor = Previous(text, std::min(state.caret, text.size()));
        ReplaceSelection(hwnd, state, "");
        return;
    }
    default:
        // Other control characters, such as Tab (9) and Enter (13), put nothing into the text.
        if (character < 0x20 || character == 0x7F)
            return;
        ReplaceSelection(hwnd, state, std::string(1, static_cast<char>(character)));
        return;
    }
}

LRESULT EditProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Comes before the state is fetched, because GetControlState makes a new state where there is
    // none.
    if (message == WM_NCDESTROY) {
        FreeControlState<CEditState>(hwnd);
        return 0;
    }
    // The first message to get here creates the state, so no handler depends on WM_CREATE having
    // run.
    CEditState& state = GetControlState<CEditState>(hwnd);
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    // Text set from outside starts again with the caret and the scroll at 0 and sends neither
    // EN_UPDATE nor EN_CHANGE.
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        state.caret = state.anchor = 0;
        state.scroll = 0;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return result;
    }
    // Either pointer may be null. The answer packs the start low and the end high: a selection
    // from 2 to 5 gives 0x00050002.
    case EM_GETSEL: {
        const auto from = static_cast<DWORD>(std::min(state.caret, state.anchor));
        const auto to = static_cast<DWORD>(std::max(state.caret, state.anchor));
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = from;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = to;
        return static_cast<LRESULT>(from | (to << 16));
    }
    case EM_SETSEL: {
        // A start of -1 takes the selection away; an end of -1 reaches the end of the text.
        const std::size_t length = GetText(hwnd).size();
        // The cast to int restores the sign, so that a wParam of 0xFFFFFFFF also counts as -1.
        const auto start = static_cast<LONG_PTR>(static_cast<int>(wParam));
        const auto end = static_cast<LONG_PTR>(static_cast<int>(lParam));
        if (start < 0) {
            state.anchor = state.caret;
        } else {
            // The start becomes the anchor and the end the caret, both cut to the text: 1 and 99
            // on "abc" select from 1 to 3.
            state.anchor = std::min(static_cast<std::size_t>(start), length);
            state.caret = end < 0 ? length : std::min(static_cast<std::size_t>(end), length);
        }
        ScrollToCaret(hwnd, state);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    }
    case WM_GETDLGCODE:
        // Tells a dialog's keyboard handling to leave characters and arrow keys to the control.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_CHAR:
        OnCharacter(hwnd, state, wParam);
        return 0;
    case WM_KEYDOWN:
        OnKey(hwnd, state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses comes as this message and is
    // treated like the first.
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // With the capture, a drag that leaves the control still sends its moves here.
        SetCapture(hwnd);
        state.selecting = true;
        // The low word is signed: a drag to the left of the control may give 0xFFFB, which is -5.
        state.caret = OffsetAt(hwnd, state, static_cast<std::int16_t>(lParam & 0xFFFF));
        if ((wParam & MK_SHIFT) == 0)
            state.anchor = state.caret;
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case WM_MOUSEMOVE:
        if (state.selecting) {
            state.caret = OffsetAt(hwnd, state, static_cast<std::int16_t>(lParam & 0xFFFF));
            ScrollToCaret(hwnd, state);
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        state.selecting = false;
        // ReleaseCapture brings WM_CAPTURECHANGED back to this case; the test of the message keeps
        // that second pass from releasing again.
        if (message == WM_LBUTTONUP && GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        // Painting depends on the focus for the caret and selection and on the enabled state for
        // the text colour.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case WM_SETFONT:
        return SetControlFont(hwnd, state.font, wParam, lParam);
    case WM_GETFONT:
        return GetControlFont(state.font);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

void RegisterEditClass()
{
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.style = CS_GLOBALCLASS | CS_DBLCLKS;
    record.lpfnWndProc = &EditProcedure;
    // Room for the one pointer that GetControlState keeps at offset 0; without it the state would
    // have no place in the window.
    record.cbWndExtra = sizeof(LONG_PTR);
    record.lpszClassName = WC_EDIT;
    RegisterClassEx(&record);
}

} // namespace Platform
