/*
 * Fills a window's client area with the solid color of its class brush, drawn through cairo. The
 * brush is read from the window table first, then ErasableArea works out the region that may be
 * touched, and its rectangles are filled in one step. A result of false means that nothing was
 * drawn, for want of a solid brush or a surface.
 */
#include "Platform/Gdi/Brushes.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/CGdiObjectTable.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/CWindowTable.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/Windows.h"

#include <cairo.h>

#include <memory>

namespace Platform {

namespace {

using CRegionPointer = std::unique_ptr<cairo_region_t, decltype(&cairo_region_destroy)>;

// What the erase may touch in client coordinates: the client area within the context's clip,
// less the visible children of a window that clips them.
CRegionPointer ErasableArea(HWND hwnd, HDC dc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const cairo_rectangle_int_t whole{0, 0, client.right, client.bottom};
    CRegionPointer area(cairo_region_create_rectangle(&whole), &cairo_region_destroy);
    if (const CGdiDeviceContext* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
        context != nullptr && context->m_clip != nullptr)
        cairo_region_intersect(area.get(), context->m_clip);
    if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CLIPCHILDREN) == 0)
        return area;
    // The handles are a copy, and the table's lock is free again by now, so a child may be gone
    // before its placement is read; it then covers nothing.
    for (HWND child : CWindowTable::GetInstance().GetZOrderedSiblings(hwnd)) {
        CWindowPlacement placement;
        if (!ReadPlacement(child, placement) || (placement.style & WS_VISIBLE) == 0)
            continue;
        const RECT& r = placement.rect;
        // Cairo takes a size where RECT has edges: left 10 and right 50 make a width of 40.
        const cairo_rectangle_int_t covered{r.left, r.top, r.right - r.left, r.bottom - r.top};
        cairo_region_subtract_rectangle(area.get(), &covered);
    }
    return area;
}

} // namespace

bool EraseWithClassBackground(HWND hwnd, HDC dc)
{
    HBRUSH brush = nullptr;
    // The lock is held only to copy the brush, because ErasableArea enters the table again. For a
    // window not alive the brush stays null, which ends in false below.
    CWindowTable::GetInstance().Access(hwnd, [&](CWindow& window) { brush = window.classBackground; });
    const COLORREF color = brush != nullptr ? GetSolidBrushColor(brush) : CLR_INVALID;
    if (color == CLR_INVALID)
        return false;
    cairo_surface_t* surface = CreateSurfaceForDC(dc);
    if (surface == nullptr)
        return false;
    const CRegionPointer area = ErasableArea(hwnd, dc);
    cairo_t* context = cairo_create(surface);
    // The rectangles of a region do not overlap, so they can form one path and be filled once.
    for (int i = 0; i < cairo_region_num_rectangles(area.get()); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area.get(), i, &r);
        cairo_rectangle(context, r.x, r.y, r.width, r.height);
    }
    SetSourceColor(context, color);
    cairo_fill(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace Platform
