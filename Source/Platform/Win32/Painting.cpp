/*
 * Keeps each window's pending repaint as a cairo region and two flags in the window table, and
 * turns it into WM_PAINT. The invalidating and validating calls go through RedrawWindow, which
 * clips the area to the client and lets Redraw apply it to the window and, where the flags and
 * styles allow, to its children. The pump then finds waiting windows with FindWindowToPaint, or
 * UpdateWindow sends the paint at once. BeginPaint takes the region over and clears the pending
 * state, so painting has to pass through it, or through a validation, to come to an end.
 */
#include "Platform/Win32/Painting.h"

#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/CGdiRegion.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/CThreadQueues.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/ScrollBarInternals.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cairo.h>

#include <algorithm>

namespace Platform {

namespace {

using CRegionPointer = std::shared_ptr<cairo_region_t>;

// Takes over the caller's reference; the region is destroyed with the last pointer to it.
CRegionPointer MakeRegion(cairo_region_t* region)
{
    return CRegionPointer(region, cairo_region_destroy);
}

// Null when nothing is invalid. The pointer is borrowed from the window, so use it only inside the
// Access callback that supplied the window.
cairo_region_t* UpdateRegionOf(CWindow& window)
{
    return static_cast<cairo_region_t*>(window.updateRegion.get());
}

RECT ClientRectOf(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return client;
}

// The area a redraw names, in client coordinates, clipped to the client area.
CRegionPointer AreaOf(HWND hwnd, const RECT* rect, HRGN region)
{
    // A region takes precedence over a rectangle, and with neither the whole client area is meant.
    const RECT client = ClientRectOf(hwnd);
    cairo_rectangle_int_t clientRectangle{0, 0, client.right, client.bottom};
    CRegionPointer area;
    if (region != nullptr) {
        CGdiRegion* gdiRegion = CGdiObjectTable::GetInstance().FindAs<CGdiRegion>(region);
        // Copied, because the clipping below would otherwise change the caller's region. A handle
        // that is no region gives an empty area, not the whole client.
        area = MakeRegion(gdiRegion != nullptr ? cairo_region_copy(gdiRegion->Get()) : cairo_region_create());
    } else if (rect != nullptr) {
        cairo_rectangle_int_t r{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
        // An empty or inverted rectangle names nothing: left 10 and right 5 give width -5, hence
        // an empty region.
        area = MakeRegion(r.width > 0 && r.height > 0 ? cairo_region_create_rectangle(&r) : cairo_region_create());
    } else {
        area = MakeRegion(cairo_region_create_rectangle(&clientRectangle));
    }
    // In a client area of 100 by 50, the rectangle {80, 40, 120, 60} shrinks to 20 by 10 pixels at
    // (80, 40).
    cairo_region_intersect_rectangle(area.get(), &clientRectangle);
    return area;
}

void ChangeUpdate(HWND hwnd, const cairo_region_t* area, UINT flags)
{
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        // An empty area must not create a region: NeedsPaint takes the mere presence of one as a
        // reason to paint. For the same reason a region that validation empties is dropped below.
        if ((flags & RDW_INVALIDATE) != 0 && !cairo_region_is_empty(area)) {
            if (window.updateRegion == nullptr)
                window.updateRegion = MakeRegion(cairo_region_copy(area));
            else
                cairo_region_union(UpdateRegionOf(window), area);
            if ((flags & RDW_ERASE) != 0)
                window.eraseBackground = true;
        }
        if ((flags & RDW_VALIDATE) != 0 && window.updateRegion != nullptr) {
            cairo_region_subtract(UpdateRegionOf(window), area);
            if (cairo_region_is_empty(UpdateRegionOf(window))) {
                // With nothing left to repaint, a pending erase has no area to apply to and goes
                // as well.
                window.updateRegion.reset();
                window.eraseBackground = false;
            }
        }
        if ((flags & RDW_INTERNALPAINT) != 0)
            window.internalPaint = true;
        if ((flags & RDW_NOINTERNALPAINT) != 0)
            window.internalPaint = false;
    });
}

bool Overlaps(const cairo_region_t* area, const RECT& rect)
{
    const cairo_rectangle_int_t r{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    // A partial overlap counts as well as full containment.
    return cairo_region_contains_rectangle(area, &r) != CAIRO_REGION_OVERLAP_OUT;
}

bool NeedsPaint(HWND hwnd)
{
    bool needs = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { needs = window.updateRegion != nullptr || window.internalPaint; });
    return needs;
}

bool IncludesChildren(HWND hwnd, UINT flags)
{
    // RDW_ALLCHILDREN wins when both flags are given. With neither, a parent that clips its
    // children leaves them alone, as its painting does not touch them.
    if ((flags & RDW_ALLCHILDREN) != 0)
        return true;
    if ((flags & RDW_NOCHILDREN) != 0)
        return false;
    return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CLIPCHILDREN) == 0;
}

void EraseNow(HWND hwnd)
{
    bool erase = false;
    // The flag is taken and cleared in one step, so an erase is done once. The message goes out
    // after the callback has ended, since the window procedure may itself invalidate or query the
    // window.
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        erase = window.eraseBackground;
        window.eraseBackground = false;
    });
    if (!erase)
        return;
    HDC dc = GetDC(hwnd);
    SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hwnd, dc);
}

// A window invalidated from another thread wakes its own thread, which may be waiting.
void WakeOwner(HWND hwnd)
{
    const DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
    // The calling thread needs no wake-up: it is running and finds the paint at its next peek.
    if (owner == 0 || owner == GetCurrentThreadId())
        return;
    if (std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().Find(owner))
        queue->Wake();
}


// Applies the flags to one window and then recurses into its children, with the area translated to
// each child's client coordinates. The state changes first, so that the owner woken, or the paint
// sent at once, already sees it.
void Redraw(HWND hwnd, const cairo_region_t* area, UINT flags)
{
    // Hidden windows keep no update region: showing them repaints them.
    if (!IsWindowVisible(hwnd) && (flags & RDW_INVALIDATE) != 0)
        return;
    ChangeUpdate(hwnd, area, flags);
    if ((flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) != 0)
        WakeOwner(hwnd);
    // An immediate update makes a separate erase needless, since BeginPaint sends the pending
    // erase itself.
    if ((flags & RDW_UPDATENOW) != 0)
        UpdateWindow(hwnd);
    else if ((flags & RDW_ERASENOW) != 0)
        EraseNow(hwnd);
    if (!IncludesChildren(hwnd, flags))
        return;
    for (HWND child : CWindowTable::GetInstance().GetZOrderedSiblings(hwnd)) {
        CWindowPlacement placement;
        if (!ReadPlacement(child, placement))
            continue;
        const RECT margins = GetNonClientMargins(placement.style, placement.exStyle);
        CRegionPointer childArea = MakeRegion(cairo_region_copy(area));
        // The child's client area starts inside its frame. For a child at (30, 40) with a border
        // of 1, the parent's point (50, 60) becomes (19, 19).
        cairo_region_translate(childArea.get(), -(placement.rect.left + margins.left),
                               -(placement.rect.top + margins.top));
        const RECT client = ClientRectOf(child);
        cairo_rectangle_int_t clientRectangle{0, 0, client.right, client.bottom};
        cairo_region_intersect_rectangle(childArea.get(), &clientRectangle);
        // With RDW_UPDATENOW a child is visited even when the area misses it, because it may have
        // an older region waiting. Adding RDW_ALLCHILDREN carries the redraw to all deeper levels,
        // whatever their parents' clipping style.
        if (!cairo_region_is_empty(childArea.get()) || (flags & RDW_UPDATENOW) != 0)
            Redraw(child, childArea.get(), flags | RDW_ALLCHILDREN);
        else if ((flags & RDW_INVALIDATE) != 0 && (placement.style & (WS_HSCROLL | WS_VSCROLL)) != 0
                 && Overlaps(area, placement.rect))
            // The parent paints over the child's scroll bars, which the child's paint draws again.
            ChangeUpdate(child, childArea.get(), RDW_INTERNALPAINT);
    }
}

} // namespace

void InvalidateClient(HWND hwnd, const RECT* rect, bool erase)
{
    RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

HWND FindWindowToPaint(DWORD thread, const std::vector<HWND>& passOver)
{
    for (HWND topLevel : CWindowTable::GetInstance().GetTopLevelWindowsOfThread(thread)) {
        // A hidden top-level window is skipped together with everything below it.
        HWND found = IsWindowVisible(topLevel) ? CWindowTable::GetInstance().FindToPaintBelow(topLevel, passOver) : nullptr;
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

bool WindowNeedsPaint(HWND hwnd)
{
    return IsWindowVisible(hwnd) && NeedsPaint(hwnd);
}

void ClearInternalPaint(HWND hwnd)
{
    CWindowTable::GetInstance().Access(hwnd, [](CWindow& window) { window.internalPaint = false; });
}

bool RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    if (!IsWindow(hwnd))
        return false;
    CRegionPointer area = AreaOf(hwnd, rect, region);
    Redraw(hwnd, area.get(), flags);
    return true;
}

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

bool InvalidateRgn(HWND hwnd, HRGN region, bool erase)
{
    // A null region is refused here, because RedrawWindow would take it as the whole client area.
    return region != nullptr && RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

bool ValidateRect(HWND hwnd, const RECT* rect)
{
    // Children keep their own pending regions; only this window is validated.
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return false;
    // An internal paint request counts here as well as an update region. The message is sent, not
    // posted, so it overtakes the queue, and for another thread's window the caller waits until it
    // is handled.
    if (NeedsPaint(hwnd) && IsWindowVisible(hwnd))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    return true;
}

int GetUpdateRgn(HWND hwnd, HRGN region, bool erase)
{
    CGdiRegion* target = CGdiObjectTable::GetInstance().FindAs<CGdiRegion>(region);
    if (target == nullptr || !IsWindow(hwnd))
        return ERROR;
    cairo_region_t* copy = nullptr;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        // The caller gets a copy, so later changes to its region do not reach the window's.
        copy = window.updateRegion != nullptr ? cairo_region_copy(UpdateRegionOf(window)) : cairo_region_create();
    });
    target->Replace(copy);
    if (erase)
        EraseNow(hwnd);
    return target->GetKind();
}

bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase)
{
    cairo_rectangle_int_t extents{0, 0, 0, 0};
    bool any = false;
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        if (window.updateRegion != nullptr) {
            // The bounding box may cover valid pixels: squares of 10 by 10 at (0, 0) and (50, 50)
            // give {0, 0, 60, 60}. Without a region the result is all zeros.
            cairo_region_get_extents(UpdateRegionOf(window), &extents);
            any = true;
        }
    });
    if (rect != nullptr)
        *rect = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    if (any && erase)
        EraseNow(hwnd);
    return any;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (paint == nullptr || !IsWindow(hwnd))
        return nullptr;
    CRegionPointer region;
    bool erase = false;
    // Region and flags are taken and cleared together before any drawing. An invalidation made
    // while painting therefore starts a new region and leads to another WM_PAINT.
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) {
        // Sharing the pointer keeps the region alive past the reset below. After a purely internal
        // paint the region is empty, and so is the clip.
        region = window.updateRegion != nullptr ? std::static_pointer_cast<cairo_region_t>(window.updateRegion)
                                                : MakeRegion(cairo_region_create());
        erase = window.eraseBackground;
        window.updateRegion.reset();
        window.eraseBackground = false;
        window.internalPaint = false;
    });
    HDC dc = GetDC(hwnd);
    if (CGdiDeviceContext* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc))
        context->m_clip = cairo_region_copy(region.get());
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region.get(), &extents);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    // True only if an erase was pending and the procedure answered 0, meaning that the painter
    // still has to fill the background.
    paint->fErase = erase && SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    // Follows the erase and happens at every BeginPaint, which is why Redraw can restore a child's
    // bars with an internal paint alone.
    DrawScrollBars(hwnd);
    return dc;
}

bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    // Only the device context is given back; the update region was already emptied by BeginPaint.
    return paint != nullptr && ReleaseDC(hwnd, paint->hdc) == 1;
}

} // namespace Platform
