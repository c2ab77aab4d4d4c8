/*
 * Turns mouse presses, moves and releases on a window's scroll bars into WM_HSCROLL and WM_VSCROLL
 * commands. What has to last between messages is kept in the window's CScrollBarState: a press
 * stores the part, the grab offset and the track position, moves update the track position while
 * the thumb is held, and the release clears the part. Arrows and track parts are repeated by a
 * timer whose procedure reads the same stored part. The bar's position is not written here; that
 * is left to whoever handles the commands.
 */
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/ScrollBarInternals.h"
#include "Platform/Win32/ScrollBars.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"

#include <algorithm>

namespace Platform {

namespace {

// A held arrow or track part repeats its command, first after a pause, then quickly, while
// the pointer stays on that part. The timer is the layer's own, run by its procedure.
constexpr UINT_PTR RepeatTimer = 0x5C011BA5;
constexpr UINT FirstRepeatDelay = 400;
constexpr UINT RepeatPeriod = 50;

// Thumb and none would fall into the default, so callers sort them out first.
WPARAM CommandOf(EScrollBarPart part)
{
    switch (part) {
    case kScrollLineUp: return SB_LINEUP;
    case kScrollPageUp: return SB_PAGEUP;
    case kScrollPageDown: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
    }
}

// Only the low 16 bits of the position fit: 70000 arrives as 4464. A handler can read the whole
// value through SIF_TRACKPOS. The cast to WORD keeps a negative position's sign bits out of the
// rest of the result.
WPARAM WithPosition(WORD command, int position)
{
    return command | (static_cast<WPARAM>(static_cast<WORD>(position)) << 16);
}

// The position the thumb stands for when its start is at the pointer less the grab offset.
int PositionAt(HWND hwnd, int bar, const CScrollBarLayout& layout, int along)
{
    CScrollBarState state;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { state = window.scrollBars[bar]; });
    // The distance the thumb's start can travel, the counterpart of track - thumb in the layout.
    const int free = layout.length - 2 * layout.arrowLength - layout.thumbLength;
    if (free <= 0)
        return state.minimum;
    // A pointer dragged beyond either end holds the thumb at that end, which gives the minimum or
    // the last position.
    const int start = std::clamp(along - state.grabOffset, layout.arrowLength, layout.arrowLength + free);
    const long long scrollable = static_cast<long long>(GetLastScrollPosition(state)) - state.minimum;
    // Reverses the layout's formula, rounding to the nearest position. With 152 free and 90
    // positions to scroll, an offset of 77 is 45.6 and gives (2 * 77 * 90 + 152) / 304 = 46, where
    // plain division would give 45.
    return state.minimum + static_cast<int>((2 * (start - layout.arrowLength) * scrollable + free) / (2 * free));
}

// Where a screen point lies along a bar.
int GetAlongBar(HWND hwnd, int bar, const CScrollBarLayout& layout, POINT screen)
{
    ScreenToClient(hwnd, &screen);
    return bar == SB_VERT ? screen.y - layout.rect.top : screen.x - layout.rect.left;
}

int PointerAlong(HWND hwnd, int bar, const CScrollBarLayout& layout)
{
    POINT point;
    GetCursorPos(&point);
    return GetAlongBar(hwnd, bar, layout, point);
}

// One timer serves both bars, so each tick looks for the bar that has an arrow or track part
// pressed.
void RepeatCommand(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        int pressed = kScrollNone;
        CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { pressed = window.scrollBars[bar].pressedPart; });
        CScrollBarLayout layout;
        if (pressed == kScrollNone || pressed == kScrollThumb || !GetScrollBarLayout(hwnd, bar, layout))
            continue;
        // Setting the same timer again replaces the long first delay with the short period. It
        // comes before the command, so a release handled during the command can still stop the
        // timer.
        SetTimer(hwnd, RepeatTimer, RepeatPeriod, &RepeatCommand);
        // A page part ends where the thumb has come to the pointer.
        if (GetScrollBarPartAt(layout, PointerAlong(hwnd, bar, layout)) == pressed)
            SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, CommandOf(static_cast<EScrollBarPart>(pressed)), 0);
        // The timer goes on even when the pointer is off the part, so repeating resumes once the
        // pointer comes back.
        return;
    }
    // Reached when neither bar has a repeating part pressed, or its layout is no longer available.
    KillTimer(hwnd, RepeatTimer);
}

} // namespace

// Takes the hit-test code in hit and a packed screen point; codes other than the two bars' are
// ignored.
void TrackScrollBarMouse(HWND hwnd, UINT message, WPARAM hit, LPARAM screenPoint)
{
    const int bar = hit == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : hit == static_cast<WPARAM>(HTHSCROLL) ? SB_HORZ : -1;
    if (bar < 0)
        return;
    const UINT scrollMessage = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    int pressed = kScrollNone;
    int trackPosition = 0;
    // Handled before the layout is fetched, so a press still ends if the bar has lost its style in
    // the meantime.
    if (message == WM_NCLBUTTONUP) {
        CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
            pressed = window.scrollBars[bar].pressedPart;
            trackPosition = window.scrollBars[bar].trackPosition;
        });
        if (pressed == kScrollNone)
            return;
        KillTimer(hwnd, RepeatTimer);
        if (pressed == kScrollThumb)
            SendMessage(hwnd, scrollMessage, WithPosition(SB_THUMBPOSITION, trackPosition), 0);
        // Cleared only after SB_THUMBPOSITION, so the thumb stays at trackPosition while the
        // window takes over the new position. The redraw below then uses the stored position, and
        // the thumb goes back if the window did not take it.
        CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { window.scrollBars[bar].pressedPart = kScrollNone; });
        SendMessage(hwnd, scrollMessage, SB_ENDSCROLL, 0);
        DrawScrollBars(hwnd);
        return;
    }
    CScrollBarLayout layout;
    if (!GetScrollBarLayout(hwnd, bar, layout))
        return;
    const int along = GetAlongBar(hwnd, bar, layout, UnpackScreenPoint(screenPoint));
    if (message == WM_NCLBUTTONDOWN) {
        const EScrollBarPart part = GetScrollBarPartAt(layout, along);
        // The arrows are found even on a bar that cannot scroll, so the missing thumb is checked
        // as well.
        if (part == kScrollNone || layout.thumbLength == 0)
            return;
        CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
            CScrollBarState& state = window.scrollBars[bar];
            state.pressedPart = part;
            // A thumb caught 5 units from its start stays 5 units behind the pointer for the whole
            // drag.
            state.grabOffset = along - layout.thumbStart;
            // A thumb pressed and released without a move thus reports the position it already
            // had.
            state.trackPosition = state.position;
        });
        if (part != kScrollThumb) {
            SendMessage(hwnd, scrollMessage, CommandOf(part), 0);
            // Started after the first command. If that command already led to a release, the next
            // tick finds no pressed part and removes the timer.
            SetTimer(hwnd, RepeatTimer, FirstRepeatDelay, &RepeatCommand);
        }
        return;
    }
    if (message != WM_NCMOUSEMOVE)
        return;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { pressed = window.scrollBars[bar].pressedPart; });
    if (pressed != kScrollThumb)
        return;
    const int position = PositionAt(hwnd, bar, layout, along);
    // Several pointer places can map to one position, and only a change of position is drawn and
    // sent.
    bool moved = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        moved = window.scrollBars[bar].trackPosition != position;
        window.scrollBars[bar].trackPosition = position;
    });
    if (!moved)
        return;
    // Drawn from trackPosition before the window is told, so the thumb does not wait for the
    // handler.
    DrawScrollBars(hwnd);
    SendMessage(hwnd, scrollMessage, WithPosition(SB_THUMBTRACK, position), 0);
}

} // namespace Platform
