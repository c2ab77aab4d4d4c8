/*
 * Implements a tooltip control that serves one tool window. The owner relays the tool's mouse
 * moves with TTM_RELAYEVENT; OnRelayedMove then shows the tip, starts the initial timer or closes
 * the tip, depending on where the pointer is and how long it has been there. Show sizes the window
 * to its text, places it below the pointer and starts the auto-pop timer, which closes it again.
 * CTooltipState carries this between messages, and Hide is the single way back to a closed tip
 * with no timer running.
 */
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Gdi/WordWrap.h"
#include "Platform/System/Clock.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/ControlInternals.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

namespace {

// Both timers are set without a procedure, so they arrive as WM_TIMER, where these numbers tell
// them apart.
constexpr UINT_PTR InitialTimer = 0x7001;
constexpr UINT_PTR AutoPopTimer = 0x7002;
constexpr int kTipPadding = 4;
// Below the pointer, clear of the cursor's image.
constexpr int PointerOffset = 20;

// The flags describe where a hover stands: waiting means that the initial timer is running, shown
// that the tip is open, and the two are not set together. Changes to shown should go through Show
// and Hide, which keep the timers and the window in step with it.
struct CTooltipState {
    HWND tool = nullptr;
    std::string text;
    bool active = true;
    bool shown = false;
    bool waiting = false;
    // The pointer rests over the tool, since restingSince.
    bool resting = false;
    // In GetTickCount64's milliseconds; meaningful only while resting is set.
    std::uint64_t restingSince = 0;
    // The auto-pop closed the tip: it stays closed until the pointer leaves or a reactivation.
    bool popped = false;
    // The three delays are in milliseconds and get their defaults in WM_NCCREATE. An autoPop of
    // zero leaves the tip open without a time limit.
    UINT initial = 0;
    UINT reshow = 0;
    UINT autoPop = 0;
    COLORREF background = 0x00E1FFFF;
    COLORREF foreground = 0;
    // Negative means no limit, and the text is then a single line.
    LPARAM maxWidth = -1;
    HFONT font = nullptr;
};

// The defaults follow the user's double-click time: 500 gives 500 for the initial delay, 100 for
// reshow and 5000 for auto-pop. Other selectors change nothing.
void SetDefaultDelay(CTooltipState& state, WPARAM which)
{
    const UINT initial = GetDoubleClickTime();
    if (which == TTDT_INITIAL)
        state.initial = initial;
    else if (which == TTDT_RESHOW)
        state.reshow = initial / 5;
    else if (which == TTDT_AUTOPOP)
        state.autoPop = initial * 10;
}

void SetDelay(CTooltipState& state, WPARAM which, LPARAM lParam)
{
    const auto time = static_cast<std::int16_t>(lParam & 0xFFFF);
    // The defaults are put in first and stay if the time is negative. Otherwise the other two
    // delays are derived from the given one: 200 sets 200, 40 and 2000.
    if (which == TTDT_AUTOMATIC) {
        for (WPARAM each : {TTDT_INITIAL, TTDT_RESHOW, TTDT_AUTOPOP})
            SetDefaultDelay(state, each);
        if (time >= 0) {
            state.initial = static_cast<UINT>(time);
            state.reshow = state.initial / 5;
            state.autoPop = state.initial * 10;
        }
        return;
    }
    if (time < 0) {
        SetDefaultDelay(state, which);
        return;
    }
    // The low word is unsigned time in milliseconds beyond 32767.
    const auto value = static_cast<UINT>(lParam & 0xFFFF);
    if (which == TTDT_INITIAL)
        state.initial = value;
    else if (which == TTDT_RESHOW)
        state.reshow = value;
    else if (which == TTDT_AUTOPOP)
        state.autoPop = value;
}

// Selectors other than reshow and auto-pop, TTDT_AUTOMATIC among them, answer the initial delay.
LRESULT GetDelay(const CTooltipState& state, WPARAM which)
{
    if (which == TTDT_RESHOW)
        return state.reshow;
    if (which == TTDT_AUTOPOP)
        return state.autoPop;
    return state.initial;
}

// Measuring and painting both take their font from here, so that a line is as wide on screen as it
// was when the tip was sized. The size is 12 whatever font has been set.
void SelectFont(cairo_t* context, const CTooltipState& state)
{
    cairo_font_face_t* face = state.font != nullptr ? CreateFontFaceForHFont(state.font) : nullptr;
    if (face != nullptr) {
        cairo_set_font_face(context, face);
        // The context holds its own reference to the face, so the one from creation is given up
        // here.
        cairo_font_face_destroy(face);
    } else {
        cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(context, 12);
}

constexpr int LineHeight = 16;

// The advance, unlike the inked width, also counts spaces at the ends of the text.
double MeasureAdvance(cairo_t* context, const std::string& text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    return extents.x_advance;
}

// The tip's lines. Without a maximum width (a negative one) the text is one line; with one,
// its line breaks count and each line breaks at spaces before it grows wider than the
// maximum. A word wider than the maximum keeps a line of its own. The context has the tip's
// font.
std::vector<std::string> BreakLines(const CTooltipState& state, cairo_t* context)
{
    if (state.maxWidth < 0)
        return {state.text};
    std::vector<std::string> lines = WrapWords(state.text, static_cast<double>(state.maxWidth),
                                               [context](const std::string& line) { return MeasureAdvance(context, line); });
    // An empty text still gets one line, so the tip keeps the height of a line.
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

struct CTipSize {
    int width;
    int height;
};

// The size of the whole window, padding included. Two lines, the wider one 70.2 across, give 71 +
// 8 = 79 by 2 * 16 + 8 = 40. Rounding up keeps the last glyph from being cut.
CTipSize MeasureTip(const CTooltipState& state)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* context = cairo_create(scratch);
    SelectFont(context, state);
    const std::vector<std::string> lines = BreakLines(state, context);
    double widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, MeasureAdvance(context, line));
    cairo_destroy(context);
    cairo_surface_destroy(scratch);
    return CTipSize{static_cast<int>(std::ceil(widest)) + 2 * kTipPadding,
                    LineHeight * static_cast<int>(lines.size()) + 2 * kTipPadding};
}

void Paint(HWND hwnd, const CTooltipState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (cairo_surface_t* surface = CreateSurfaceForDC(dc)) {
        cairo_t* context = cairo_create(surface);
        RECT client;
        GetClientRect(hwnd, &client);
        SetSourceColor(context, state.background);
        cairo_paint(context);
        cairo_set_line_width(context, 1);
        cairo_rectangle(context, 0.5, 0.5, client.right - 1, client.bottom - 1);
        cairo_set_source_rgb(context, 0.4, 0.4, 0.4);
        cairo_stroke(context);
        SelectFont(context, state);
        SetSourceColor(context, state.foreground);
        // Broken again by the function that MeasureTip used, so the lines fit the size as long as
        // text, font and maximum width are unchanged.
        const std::vector<std::string> lines = BreakLines(state, context);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Text is placed by its baseline, 12 below the top of its line: the first at 16, the
            // second at 32.
            cairo_move_to(context, kTipPadding, kTipPadding + 12 + LineHeight * static_cast<double>(i));
            cairo_show_text(context, lines[i].c_str());
        }
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    EndPaint(hwnd, &paint);
}

// With keepResting the hover goes on although the tip closes, as after the auto-pop; otherwise the
// next move over the tool starts the resting time from zero.
void Hide(HWND hwnd, CTooltipState& state, bool keepResting)
{
    if (!keepResting)
        state.resting = false;
    KillTimer(hwnd, InitialTimer);
    KillTimer(hwnd, AutoPopTimer);
    state.waiting = false;
    // Checked only after the timers are stopped, since a tip still waiting to open has to be
    // cancelled too.
    if (!state.shown)
        return;
    state.shown = false;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

// Looks up the cursor's present position instead of trusting the relayed message, and leaves it in
// pointer in screen coordinates for Show. The value counts only when the answer is true.
bool IsPointerOverTool(const CTooltipState& state, POINT& pointer)
{
    RECT tool;
    return state.tool != nullptr && GetCursorPos(&pointer) && GetWindowRect(state.tool, &tool)
        && Contains(tool, pointer);
}

void Show(HWND hwnd, CTooltipState& state)
{
    // A timer goes on firing until it is killed, and this one is meant for a single use.
    KillTimer(hwnd, InitialTimer);
    state.waiting = false;
    POINT pointer;
    // The pointer may have left the tool while the timer ran. As waiting is already cleared, a
    // later move over the tool can try again.
    if (!state.active || !IsPointerOverTool(state, pointer))
        return;
    // Measured at each showing, so changes to font or maximum width made while the tip was closed
    // take effect.
    const CTipSize size = MeasureTip(state);
    state.shown = true;
    SetWindowPos(hwnd, HWND_TOPMOST, pointer.x, pointer.y + PointerOffset, size.width, size.height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
    if (state.autoPop > 0)
        SetTimer(hwnd, AutoPopTimer, state.autoPop, nullptr);
}

// A move over the tool shows the tip once the pointer has rested there for the initial delay,
// at once when it already has; a move outside the tool closes the tip.
void OnRelayedMove(HWND hwnd, CTooltipState& state)
{
    POINT pointer;
    // Leaving the tool also lifts the block set by the auto-pop, so the next visit can show the
    // tip.
    if (!IsPointerOverTool(state, pointer)) {
        Hide(hwnd, state, false);
        state.popped = false;
        return;
    }
    const std::uint64_t now = GetTickCount64();
    // The start is noted on the first move over the tool, not renewed by later ones, so the delay
    // runs even if the pointer keeps moving there. It is noted before the checks below, so the
    // time also counts while the control is inactive.
    if (!state.resting) {
        state.resting = true;
        state.restingSince = now;
    }
    if (!state.active || state.shown || state.waiting || state.popped)
        return;
    const std::uint64_t rested = now - state.restingSince;
    if (rested >= state.initial) {
        Show(hwnd, state);
        return;
    }
    state.waiting = true;
    // Waits only for what is left: with an initial delay of 500 and 200 already rested, the timer
    // gets 300. The test above ensures that the difference is positive.
    SetTimer(hwnd, InitialTimer, static_cast<UINT>(state.initial - rested), nullptr);
}

// Ignored unless info names the current tool, so TTM_ADDTOOL has to store the tool before it calls
// this. A null text becomes an empty one.
void SetText(HWND hwnd, CTooltipState& state, const TOOLINFO* info)
{
    if (info == nullptr || info->hwnd != state.tool)
        return;
    state.text = info->lpszText != nullptr ? info->lpszText : "";
    SetWindowText(hwnd, state.text.c_str());
    if (!state.shown)
        return;
    // An open tip is resized where it stands, without waiting for the next hover.
    const CTipSize size = MeasureTip(state);
    SetWindowPos(hwnd, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

LRESULT TooltipProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY) {
        FreeControlState<CTooltipState>(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    CTooltipState& state = GetControlState<CTooltipState>(hwnd);
    switch (message) {
    // Done at creation, before default processing. The delays are filled in here because the state
    // starts them at zero.
    case WM_NCCREATE:
        // Whatever the caller asked, the control is a hidden popup above other windows.
        SetWindowLongPtr(hwnd, GWL_STYLE,
                         static_cast<LONG_PTR>((GetWindowLongPtr(hwnd, GWL_STYLE) | WS_POPUP) & ~(WS_CHILD | WS_VISIBLE)));
        SetWindowLongPtr(hwnd, GWL_EXSTYLE,
                         static_cast<LONG_PTR>(GetWindowLongPtr(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
        for (WPARAM each : {TTDT_INITIAL, TTDT_RESHOW, TTDT_AUTOPOP})
            SetDefaultDelay(state, each);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
        // Mouse input passes through to the window below, so a tip lying over its tool does not
        // cut off the tool's moves.
        return HTTRANSPARENT;
    case WM_PAINT:
        Paint(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        if (wParam == InitialTimer)
            Show(hwnd, state);
        else if (wParam == AutoPopTimer) {
            // The pointer is still over the tool, so the resting time is kept; popped is what
            // stops the next move from opening the tip again.
            Hide(hwnd, state, true);
            state.popped = true;
        }
        return 0;
    case TTM_ADDTOOL: {
        // One tool per control: a second one replaces the first.
        const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
        if (info == nullptr)
            return 0;
        // Closes the tip and stops the timers of the former tool before the new one takes its
        // place.
        Hide(hwnd, state, false);
        state.tool = info->hwnd;
        SetText(hwnd, state, info);
        return 1;
    }
    case TTM_UPDATETIPTEXT:
        SetText(hwnd, state, reinterpret_cast<const TOOLINFO*>(lParam));
        return 0;
    case TTM_RELAYEVENT: {
        const auto* relayed = reinterpret_cast<const MSG*>(lParam);
        // Moves of other windows and other kinds of message are dropped, so the owner may relay
        // everything it receives.
        if (relayed != nullptr && relayed->hwnd == state.tool && relayed->message == WM_MOUSEMOVE)
            OnRelayedMove(hwnd, state);
        return 0;
    }
    case TTM_ACTIVATE:
        // Deactivation closes the tip and forgets the resting pointer; activation makes the
        // control ready for the next hover.
        state.active = wParam != 0;
        if (!state.active)
            Hide(hwnd, state, false);
        state.popped = false;
        return 0;
    case TTM_SETDELAYTIME:
        SetDelay(state, wParam, lParam);
        return 0;
    case TTM_GETDELAYTIME:
        return static_cast<LRESULT>(GetDelay(state, wParam));
    case TTM_SETTIPBKCOLOR:
        state.background = static_cast<COLORREF>(wParam);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        state.foreground = static_cast<COLORREF>(wParam);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return static_cast<LRESULT>(state.background);
    case TTM_GETTIPTEXTCOLOR:
        return static_cast<LRESULT>(state.foreground);
    // Answers the former width. An open tip keeps its window size until SetText or Show measures
    // it again.
    case TTM_SETMAXTIPWIDTH: {
        const LPARAM previous = state.maxWidth;
        state.maxWidth = lParam;
        return previous;
    }
    case TTM_GETMAXTIPWIDTH:
        return state.maxWidth;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        if (lParam != 0)
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case WM_GETFONT:
        // Without a font of its own the control answers the stock GUI font, so the caller always
        // has a font to work with.
        return reinterpret_cast<LRESULT>(state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

// Has to run before the first tooltip is created; the class then serves the whole process, with
// one pointer-sized slot reserved in each window.
void RegisterTooltipClass()
{
    WNDCLASSEX record;
    record.cbSize = sizeof record;
    record.style = CS_GLOBALCLASS;
    record.lpfnWndProc = &TooltipProcedure;
    record.cbWndExtra = sizeof(LONG_PTR);
    record.lpszClassName = TOOLTIPS_CLASS;
    RegisterClassEx(&record);
}

} // namespace Platform
