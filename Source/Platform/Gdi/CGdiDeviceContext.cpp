/*
 * Finds the image a device context draws into and sets up a cairo context on it.
 * CreateCairoContext asks GetTarget for the image, then applies bounds, origin, clip region and
 * viewport in that order, since each is given in the coordinates the steps before it set up.
 */
#include "Platform/Gdi/CGdiDeviceContext.h"

#include "Platform/Gdi/CGdiBitmap.h"

namespace Platform {

CGdiDeviceContext::CGdiDeviceContext(HWND window, bool screen)
    : CGdiObject(OBJ_DC), m_window(window), m_screen(screen)
{
}

CGdiDeviceContext::~CGdiDeviceContext()
{
    if (m_clip != nullptr)
        cairo_region_destroy(m_clip);
    // Saved states own their clip regions separately from the current one.
    for (CState& state : m_saved)
        if (state.clip != nullptr)
            cairo_region_destroy(state.clip);
}

bool CGdiDeviceContext::GetTarget(CDCTarget& target)
{
    if (m_window != nullptr)
        return GetWindowTarget(m_window, target);
    if (m_screen)
        return false;
    auto* bitmap = CGdiObjectTable::GetInstance().FindAs<CGdiBitmap>(m_bitmap);
    if (bitmap == nullptr)
        return false;
    // May build the bitmap's shadow image, so asking for a target is not just a lookup.
    target.image = bitmap->GetTarget();
    target.originX = 0;
    target.originY = 0;
    target.bounds = RECT{0, 0, bitmap->GetWidth(), bitmap->GetHeight()};
    return target.image != nullptr;
}

cairo_t* CGdiDeviceContext::CreateCairoContext()
{
    CDCTarget target;
    if (!GetTarget(target))
        return nullptr;
    cairo_t* cr = cairo_create(target.image);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        return nullptr;
    }
    // Bounds are in image coordinates, so they are clipped before any translation.
    cairo_rectangle(cr, target.bounds.left, target.bounds.top, target.bounds.right - target.bounds.left,
                    target.bounds.bottom - target.bounds.top);
    cairo_clip(cr);
    cairo_translate(cr, target.originX, target.originY);
    if (m_clip != nullptr) {
        int count = cairo_region_num_rectangles(m_clip);
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(m_clip, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        // No rectangle at all: an empty clip region, which lets nothing through.
        if (count == 0)
            cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
    }
    // Comes after the clip, which the viewport must not move: with origin 10, clip x 5 and
    // viewport 20, the clip starts at image x 15 and drawing at 0 lands at 30.
    cairo_translate(cr, m_viewport.x, m_viewport.y);
    return cr;
}

} // namespace Platform
