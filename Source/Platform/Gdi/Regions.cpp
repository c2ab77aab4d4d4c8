/*
 * Keeps regions as cairo regions and does set arithmetic on them, both for region handles and for
 * the clip of a device context. Handles are resolved through CGdiObjectTable, and one that
 * resolves to nothing makes a call fail. CombineRgn works between region objects, while
 * SelectClipRgn, ExtSelectClipRgn and IntersectClipRect all end in CombineClip, which changes the
 * context's m_clip. Regions are copied whenever they pass between a handle and a clip, so neither
 * side sees later changes to the other. A null m_clip means that the context is not clipped, which
 * differs from an empty clip, where nothing can be drawn.
 */
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/CGdiRegion.h"
#include "Platform/Gdi/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

CGdiRegion* FindRegion(HRGN region)
{
    return CGdiObjectTable::GetInstance().FindAs<CGdiRegion>(region);
}

// The kind follows from the number of rectangles cairo needs: none is empty, one is simple, and an
// L shape, which needs two, is complex.
int KindOf(const cairo_region_t* region)
{
    int count = cairo_region_num_rectangles(region);
    return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The corners may come in any order: left 10 and right 4 give x 4 and width 6. Cairo copies the
// rectangle, so the local one may go.
cairo_region_t* CreateRectangleRegion(int left, int top, int right, int bottom)
{
    cairo_rectangle_int_t rectangle{std::min(left, right), std::min(top, bottom), std::abs(right - left),
                                    std::abs(bottom - top)};
    return cairo_region_create_rectangle(&rectangle);
}

// Combines into the clip of a device context: the modes of CombineRgn, a missing clip
// standing for everything.
int CombineClip(CGdiDeviceContext& context, const cairo_region_t* region, int mode)
{
    // Without a clip, RGN_AND amounts to a copy, since everything cut by the region is the region
    // itself. A null region may come only with RGN_COPY, as the modes further down hand it to
    // cairo.
    if (mode == RGN_COPY || context.m_clip == nullptr) {
        if (mode != RGN_COPY && mode != RGN_AND)
            return KindOf(context.m_clip != nullptr ? context.m_clip : region);
        if (context.m_clip != nullptr)
            cairo_region_destroy(context.m_clip);
        // The clip gets a copy of its own, so the caller may change or delete its region
        // afterwards. A null region leaves the context without a clip, answered as SIMPLEREGION.
        context.m_clip = region != nullptr ? cairo_region_copy(region) : nullptr;
        return context.m_clip != nullptr ? KindOf(context.m_clip) : SIMPLEREGION;
    }
    switch (mode) {
    case RGN_AND:
        cairo_region_intersect(context.m_clip, region);
        break;
    case RGN_OR:
        cairo_region_union(context.m_clip, region);
        break;
    case RGN_XOR:
        cairo_region_xor(context.m_clip, region);
        break;
    case RGN_DIFF:
        cairo_region_subtract(context.m_clip, region);
        break;
    // An unknown mode leaves the existing clip as it was.
    default:
        return ERROR;
    }
    return KindOf(context.m_clip);
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    cairo_region_t* region = CreateRectangleRegion(left, top, right, bottom);
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        return nullptr;
    }
    return static_cast<HRGN>(CGdiObjectTable::GetInstance().Add(std::make_unique<CGdiRegion>(region)));
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode)
{
    CGdiRegion* target = FindRegion(destination);
    CGdiRegion* a = FindRegion(first);
    // RGN_COPY does not look at the second handle, which may then be null; pointing b at a lets
    // the check below pass.
    CGdiRegion* b = mode == RGN_COPY ? a : FindRegion(second);
    if (target == nullptr || a == nullptr || b == nullptr)
        return ERROR;
    // The work is done on a copy, so the destination may also be one of the sources, as in
    // CombineRgn(a, a, b, RGN_DIFF), and a failed operation leaves it unchanged.
    cairo_region_t* result = cairo_region_copy(a->Get());
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (mode) {
    case RGN_COPY:
        break;
    case RGN_AND:
        status = cairo_region_intersect(result, b->Get());
        break;
    case RGN_OR:
        status = cairo_region_union(result, b->Get());
        break;
    case RGN_XOR:
        status = cairo_region_xor(result, b->Get());
        break;
    case RGN_DIFF:
        status = cairo_region_subtract(result, b->Get());
        break;
    default:
        // Any status but success would do: it leads an unknown mode into the shared clean-up
        // below.
        status = CAIRO_STATUS_INVALID_FORMAT;
        break;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(result);
        return ERROR;
    }
    target->Replace(result);
    return target->GetKind();
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    CGdiRegion* found = FindRegion(region);
    if (found == nullptr)
        return ERROR;
    // Moves the region in place; a shift does not change the number of rectangles, so the kind
    // stays the same.
    cairo_region_translate(found->Get(), dx, dy);
    return found->GetKind();
}

int GetRgnBox(HRGN region, RECT* box)
{
    CGdiRegion* found = FindRegion(region);
    if (found == nullptr || box == nullptr)
        return ERROR;
    // Cairo gives a corner and a size, a RECT two corners with right and bottom just outside: x 4
    // and width 6 become left 4 and right 10. An empty region answers an all-zero box.
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(found->Get(), &extents);
    *box = found->GetKind() == NULLREGION
        ? RECT{}
        : RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    return found->GetKind();
}

DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data)
{
    CGdiRegion* found = FindRegion(region);
    if (found == nullptr)
        return 0;
    int count = cairo_region_num_rectangles(found->Get());
    DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + sizeof(RECT) * static_cast<std::size_t>(count));
    // The size is answered both here and after a full copy, so a caller has to compare it with the
    // size it passed to know whether data was written. The usual order is a call with null, an
    // allocation, then a second call.
    if (data == nullptr || size < needed)
        return needed;
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(count);
    data->rdh.nRgnSize = static_cast<DWORD>(sizeof(RECT) * static_cast<std::size_t>(count));
    GetRgnBox(region, &data->rdh.rcBound);
    auto* rectangles = reinterpret_cast<BYTE*>(data) + sizeof(RGNDATAHEADER);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(found->Get(), i, &r);
        RECT rect{r.x, r.y, r.x + r.width, r.y + r.height};
        // Copied as bytes, because the space behind the header is a char buffer and not an array
        // of RECT objects.
        std::memcpy(rectangles + sizeof(RECT) * static_cast<std::size_t>(i), &rect, sizeof(RECT));
    }
    return needed;
}

bool PtInRegion(HRGN region, int x, int y)
{
    CGdiRegion* found = FindRegion(region);
    // The right and bottom edges lie outside: a region from 0 to 10 contains 9 but not 10.
    return found != nullptr && cairo_region_contains_point(found->Get(), x, y);
}

int GetClipRgn(HDC dc, HRGN region)
{
    auto* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
    CGdiRegion* found = FindRegion(region);
    if (context == nullptr || found == nullptr)
        return -1;
    // With no clip the caller's region keeps its former contents, so only an answer of 1 means
    // that it was filled.
    if (context->m_clip == nullptr)
        return 0;
    found->Replace(cairo_region_copy(context->m_clip));
    return 1;
}

int SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    auto* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
    if (context == nullptr)
        return ERROR;
    // Null is tested before the lookup because it has a meaning of its own, removing the clip, and
    // only with RGN_COPY. A stale handle must not do the same, so it fails below.
    if (region == nullptr)
        return mode == RGN_COPY ? CombineClip(*context, nullptr, RGN_COPY) : ERROR;
    CGdiRegion* found = FindRegion(region);
    if (found == nullptr)
        return ERROR;
    return CombineClip(*context, found->Get(), mode);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    auto* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
    if (context == nullptr)
        return ERROR;
    // The clip is kept in device coordinates, so the viewport origin is added here: left 5 with an
    // origin of 20 becomes 25. Moving the origin later does not move the clip.
    cairo_region_t* rectangle = CreateRectangleRegion(left + context->m_viewport.x, top + context->m_viewport.y,
                                                      right + context->m_viewport.x, bottom + context->m_viewport.y);
    int kind = CombineClip(*context, rectangle, RGN_AND);
    // CombineClip has copied the rectangle or intersected with it, so this temporary region still
    // belongs to this function.
    cairo_region_destroy(rectangle);
    return kind;
}

} // namespace Platform
