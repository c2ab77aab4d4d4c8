/*
 * Wraps the pixels a device context may draw into as a cairo surface, and finds the context again
 * from such a surface. The link is user data stored under a key private to this code.
 */
#include "Platform/Gdi/GdiCairo.h"

#include "Platform/Gdi/CGdiDeviceContext.h"

namespace Platform {

namespace {

// Cairo compares the key's address, not its contents, so both functions must use this one object.
const cairo_user_data_key_t surfaceOwnerDCKey{};

} // namespace

cairo_surface_t* CreateSurfaceForDC(HDC dc)
{
    auto* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
    CDCTarget target;
    if (context == nullptr || !context->GetTarget(target))
        return nullptr;
    const RECT& b = target.bounds;
    // With originX 10 and b.left 30 the offset set below is -20: drawing at x 20 lands on the
    // surface's first column, image column 30.
    cairo_surface_t* surface
        = cairo_surface_create_for_rectangle(target.image, b.left, b.top, b.right - b.left, b.bottom - b.top);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The part shown may start right or below the device origin (a child cut by its parent).
    cairo_surface_set_device_offset(surface, target.originX - b.left, target.originY - b.top);
    // No destroy callback is given: the surface only records the handle and does not own the
    // context.
    cairo_surface_set_user_data(surface, &surfaceOwnerDCKey, dc, nullptr);
    return surface;
}

HDC GetDCOfSurface(cairo_surface_t* surface)
{
    if (surface == nullptr)
        return nullptr;
    return static_cast<HDC>(cairo_surface_get_user_data(surface, &surfaceOwnerDCKey));
}

void SetSourceColor(cairo_t* context, COLORREF color)
{
    cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

} // namespace Platform
