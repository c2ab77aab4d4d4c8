/*
 * Works out where a window's two standard scroll bars lie, which part of a bar is at a given
 * offset, and paints them. GetScrollBarLayout is the base: it reads the style and a copy of the
 * bar's state from the window table and gives a rectangle in client coordinates plus lengths
 * measured along the bar. Hit testing, part lookup and drawing all work from that layout, so what
 * is drawn and what is clicked agree. A thumbLength of zero means there is nothing to scroll, and
 * the bar is then drawn with pale arrows and no thumb.
 */
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/ScrollBarInternals.h"
#include "Platform/Win32/ScrollBars.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cairo.h>

#include <algorithm>

namespace Platform {

namespace {

// A thumb never gets shorter than this while it fits in the track.
constexpr int MinimumThumbLength = 8;

// A part of a bar, given along it, as a rectangle in client coordinates.
RECT PartRect(const CScrollBarLayout& layout, bool vertical, int start, int length)
{
    if (vertical)
        return RECT{layout.rect.left, layout.rect.top + start, layout.rect.right, layout.rect.top + start + length};
    return RECT{layout.rect.left + start, layout.rect.top, layout.rect.left + start + length, layout.rect.bottom};
}

void FillRect(cairo_t* context, const RECT& rect, double grey)
{
    cairo_rectangle(context, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_set_source_rgb(context, grey, grey, grey);
    cairo_fill(context);
}

// A raised face with a darker outline.
void DrawFace(cairo_t* context, const RECT& rect)
{
    FillRect(context, rect, 0.80);
    // The half-pixel shift centres the one-unit line on a pixel row, and the length less one keeps
    // it inside the face. A face from 10 to 26 is stroked from 10.5 to 25.5, which covers pixels
    // 10 and 25.
    cairo_rectangle(context, rect.left + 0.5, rect.top + 0.5, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
    cairo_set_source_rgb(context, 0.55, 0.55, 0.55);
    cairo_set_line_width(context, 1);
    cairo_stroke(context);
}

// A small triangle pointing away from the middle of the bar: up, down, left or right.
void DrawArrow(cairo_t* context, const RECT& rect, bool vertical, bool towardsEnd, bool enabled)
{
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    // The sign of reach turns the triangle round. With cy at 8, the arrow towards the end has its
    // base at 6.5 and its tip at 11; the other one has its base at 9.5 and its tip at 5.
    const double reach = towardsEnd ? 3 : -3;
    if (vertical) {
        cairo_move_to(context, cx - 4, cy - reach / 2);
        cairo_line_to(context, cx + 4, cy - reach / 2);
        cairo_line_to(context, cx, cy + reach);
    } else {
        cairo_move_to(context, cx - reach / 2, cy - 4);
        cairo_line_to(context, cx - reach / 2, cy + 4);
        cairo_line_to(context, cx + reach, cy);
    }
    cairo_close_path(context);
    const double grey = enabled ? 0.2 : 0.6;
    cairo_set_source_rgb(context, grey, grey, grey);
    cairo_fill(context);
}

void DrawBar(cairo_t* context, const CScrollBarLayout& layout, bool vertical)
{
    FillRect(context, layout.rect, 0.92);
    // The layout has no flag of its own for a disabled bar; a missing thumb is the sign.
    const bool enabled = layout.thumbLength > 0;
    const RECT first = PartRect(layout, vertical, 0, layout.arrowLength);
    // Measured back from the end, so the arrow stays flush with it when the layout has shortened
    // the arrows.
    const RECT last = PartRect(layout, vertical, layout.length - layout.arrowLength, layout.arrowLength);
    DrawFace(context, first);
    DrawFace(context, last);
    DrawArrow(context, first, vertical, false, enabled);
    DrawArrow(context, last, vertical, true, enabled);
    if (enabled)
        DrawFace(context, PartRect(layout, vertical, layout.thumbStart, layout.thumbLength));
}

} // namespace

// The largest position at which a whole page still fits in the range: 0 to 99 with a page of 10
// gives 90. A page as long as the range gives the minimum, so callers find nothing to scroll.
// Without a page the maximum itself can be reached.
int GetLastScrollPosition(const CScrollBarState& bar)
{
    if (bar.page == 0)
        return bar.maximum;
    return std::max(bar.minimum, bar.maximum - static_cast<int>(bar.page) + 1);
}

// Answers false, with layout untouched, for another bar, a dead window or a window without the
// bar's style. A bar that exists but cannot scroll still answers true, with a zero thumbLength, so
// callers must check that field before they use the thumb.
bool GetScrollBarLayout(HWND hwnd, int bar, CScrollBarLayout& layout)
{
    if (bar != SB_HORZ && bar != SB_VERT)
        return false;
    DWORD style = 0;
    CScrollBarState state;
    // Style and state are copied out here, and the rest works on the copies without holding the
    // window.
    if (!CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
            style = window.style;
            state = window.scrollBars[bar];
        }))
        return false;
    if ((style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
        return false;
    RECT client;
    GetClientRect(hwnd, &client);
    const int thickness = GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
    if (bar == SB_VERT) {
        // The bar starts where the client area ends, so its coordinates lie outside the client
        // rectangle. Each bar stops at the client area's far edge, which leaves a square corner
        // between two bars.
        layout.rect = RECT{client.right, 0, client.right + thickness, client.bottom};
        layout.length = client.bottom;
    } else {
        layout.rect = RECT{0, client.bottom, client.right, client.bottom + thickness};
        layout.length = client.right;
    }
    // On a short bar the arrows share the length: with a thickness of 16 and a length of 20 each
    // gets 10, the track is 0 and there is no thumb.
    layout.arrowLength = std::min(thickness, layout.length / 2);
    // Set before the early returns below, which rely on zero to mean that there is no thumb.
    layout.thumbStart = 0;
    layout.thumbLength = 0;
    const int track = layout.length - 2 * layout.arrowLength;
    const int last = GetLastScrollPosition(state);
    if (last <= state.minimum || track <= 0)
        return true;
    // Widened first, since the span of a large int range does not fit in an int.
    const long long span = static_cast<long long>(state.maximum) - state.minimum + 1;
    // The thumb takes the page's share of the track: a track of 168, a page of 10 and a range of 0
    // to 99 give 168 * 10 / 100 = 16. Without a page it is as long as the bar is thick.
    const int thumb = state.page == 0
        ? thickness
        : static_cast<int>(std::max<long long>(MinimumThumbLength, track * static_cast<long long>(state.page) / span));
    // A thumb that fills the track could not move, so the bar counts as having none. Past this
    // point track - thumb is positive.
    if (thumb >= track)
        return true;
    // During a drag the thumb follows trackPosition, whether or not the window has taken over the
    // new position yet. The clamp needs minimum <= last, which the check above has settled.
    const int position = std::clamp(state.pressedPart == kScrollThumb ? state.trackPosition : state.position,
                                    state.minimum, last);
    layout.thumbLength = thumb;
    // Spreads the positions over the free part of the track. With arrows of 16, a track of 168 and
    // a thumb of 16, position 45 of 0 to 90 starts at 16 + 152 * 45 / 90 = 92, and position 90 at
    // 168, so the thumb ends exactly at the far arrow. The divisor is not zero, as last is above
    // the minimum here.
    layout.thumbStart = layout.arrowLength
        + static_cast<int>(static_cast<long long>(track - thumb) * (position - state.minimum) / (last - state.minimum));
    return true;
}

// The tests run from the start of the bar to its end, each relying on those before it. For a thumb
// at 92 of length 16, offset 91 is page up, 92 to 107 are the thumb and 108 is page down. Without
// a thumb the track is no part at all, but the arrows are still reported.
EScrollBarPart GetScrollBarPartAt(const CScrollBarLayout& layout, int along)
{
    if (along < 0 || along >= layout.length)
        return kScrollNone;
    if (along < layout.arrowLength)
        return kScrollLineUp;
    if (along >= layout.length - layout.arrowLength)
        return kScrollLineDown;
    if (layout.thumbLength == 0)
        return kScrollNone;
    if (along < layout.thumbStart)
        return kScrollPageUp;
    if (along < layout.thumbStart + layout.thumbLength)
        return kScrollThumb;
    return kScrollPageDown;
}

// Expects screen coordinates. The corner between two bars belongs to neither rectangle and answers
// HTNOWHERE, as does a point that cannot be converted.
LRESULT HitTestScrollBars(HWND hwnd, POINT screen)
{
    POINT point = screen;
    if (!ScreenToClient(hwnd, &point))
        return HTNOWHERE;
    CScrollBarLayout layout;
    if (GetScrollBarLayout(hwnd, SB_VERT, layout) && Contains(layout.rect, point))
        return HTVSCROLL;
    if (GetScrollBarLayout(hwnd, SB_HORZ, layout) && Contains(layout.rect, point))
        return HTHSCROLL;
    return HTNOWHERE;
}

// Paints straight into the image that the window shares with its parent, not through a paint
// message. A window without a parent, a hidden one or one without bars is left alone.
void DrawScrollBars(HWND hwnd)
{
    CScrollBarLayout bars[2];
    const bool horizontal = GetScrollBarLayout(hwnd, SB_HORZ, bars[SB_HORZ]);
    const bool vertical = GetScrollBarLayout(hwnd, SB_VERT, bars[SB_VERT]);
    const HWND parent = GetChildParent(hwnd);
    if ((!horizontal && !vertical) || parent == nullptr || !IsWindowVisible(hwnd))
        return;
    // The bars lie in the parent's client area, which clips them.
    CDCTarget target;
    CDCTarget parentTarget;
    // The parent's bounds clip drawing in this window's image, which only makes sense when both
    // targets have the same owner.
    if (!GetWindowTarget(hwnd, target) || !GetWindowTarget(parent, parentTarget) || target.owner != parentTarget.owner)
        return;
    const RECT& clip = parentTarget.bounds;
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    cairo_t* context = cairo_create(target.image);
    // The clip is set before the translation because the bounds are in the image's coordinates,
    // while the layouts are in client coordinates.
    cairo_rectangle(context, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(context);
    cairo_translate(context, target.originX, target.originY);
    if (horizontal)
        DrawBar(context, bars[SB_HORZ], false);
    if (vertical)
        DrawBar(context, bars[SB_VERT], true);
    // Neither bar covers the corner, so it is filled here in the colour of the bars' background.
    if (horizontal && vertical)
        FillRect(context, RECT{bars[SB_VERT].rect.left, bars[SB_HORZ].rect.top, bars[SB_VERT].rect.right,
                               bars[SB_HORZ].rect.bottom},
                 0.92);
    cairo_destroy(context);
    // Finishes pending drawing before the owner is told that its pixels have changed.
    cairo_surface_flush(target.image);
    // Both bars end where the non-client area does, below and right of the client area.
    const RECT& any = horizontal ? bars[SB_HORZ].rect : bars[SB_VERT].rect;
    // With a single bar its own rectangle supplies both limits; with two, each supplies the one it
    // reaches furthest.
    const LONG right = vertical ? bars[SB_VERT].rect.right : any.right;
    const LONG bottom = horizontal ? bars[SB_HORZ].rect.bottom : any.bottom;
    // Runs from the client area's origin to the bars' outer edges, so the client area is reported
    // with them, cut to the parent's bounds.
    const RECT drawn{std::max<LONG>(clip.left, target.originX), std::max<LONG>(clip.top, target.originY),
                     std::min<LONG>(clip.right, target.originX + right), std::min<LONG>(clip.bottom, target.originY + bottom)};
    if (drawn.right > drawn.left && drawn.bottom > drawn.top)
        NotifyPixelsChanged(target.owner, drawn);
}

} // namespace Platform
